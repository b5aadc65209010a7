// CutRope: the rope-cutting task. The rope-cut control starts the cut: a cutting animation, the rope
// pieces vanish with a particle effect, the control and the hands go, and the level's item task is
// marked done. Item grabbing shows MYGlass through instance. Depends on engine/core, anim,
// game/gameplay.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

class CutRope : public hh::Component {
 public:
  static inline hh::Ref<CutRope> instance;

  std::vector<hh::Ref<hh::GameObject>> Roplist;
  hh::Ref<hh::Animator> anim;
  hh::Ref<hh::GameObject> RopButton;
  hh::Ref<hh::GameObject> MYGlass;
  hh::Ref<hh::GameObject> Hands;
  hh::Ref<hh::GameObject> myPartical;

  template <class V>
  void Fields(V& v) {
    v("Roplist", Roplist);
    v("anim", anim);
    v("RopButton", RopButton);
    v("MYGlass", MYGlass);
    v("Hands", Hands);
    v("myPartical", myPartical);
  }

  void OnCreate() override;
  void ActiveCutfun();

 private:
  hh::Sequence Wait();
};
