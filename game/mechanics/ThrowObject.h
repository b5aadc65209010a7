// ThrowObject: the object the player throws at the enemy. In flight it is nobody's child, so it keeps
// its line. A miss returns it to its holding point (in the player's hand) 1.5 s later; a hit sets the
// enemy on fire, removes it and reveals CarKeys where it stood.
// Depends on engine/core, physics, tween, game/gameplay, GrabThingsScript.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"

class ThrowObject : public hh::Component {
 public:
  hh::Ref<hh::GameObject> CarKeys;
  hh::Ref<hh::GameObject> FireButton;
  hh::Ref<hh::GameObject> refObject;
  hh::Ref<hh::GameObject> EnemyFire;

  template <class V>
  void Fields(V& v) {
    v("CarKeys", CarKeys);
    v("FireButton", FireButton);
    v("refObject", refObject);
    v("EnemyFire", EnemyFire);
  }

  void OnStart() override;
  void OnTriggerEnter(hh::Collider& other) override;
  void Throw(hh::Vec3 force);

 private:
  static constexpr double kLostAfter = 5.0;  // real seconds of flight with no contact

  hh::Sequence wait();
  hh::Sequence ComeBackIfLost(int throwNumber);
  hh::Sequence WaitForWin();

  hh::Ref<hh::Rigidbody> rigidbody;
  hh::Ref<hh::GameObject> holder_;  // what carried it before the throw, until it comes back
  int throws_ = 0;
};
