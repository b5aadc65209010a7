// KeeperSounds: what the player hears of the keeper besides its steps. A heartbeat that starts when
// the keeper comes within hearingScale times its chase radius and quickens and swells as it nears;
// a sting when it starts coming for the player and another when it gives up (one of each within
// stingGap seconds, so a keeper at the edge of its radius does not chatter); the chase music, laid
// over the gameplay music on its beat while the keeper chases and faded out when it gives up or
// catches. Told of the keeper's state by the keeper itself (EnemyScript's state listener).
// Depends on engine/core and game/audio, game/mechanics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/audio/SoundCue.h"
#include "game/mechanics/EnemyScript.h"

class KeeperSounds : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("keeper", keeper);
    v("player", player);
    v("heartbeat", heartbeat);
    v("heardSting", heardSting);
    v("lostSting", lostSting);
    v("chaseMusic", chaseMusic);
    v("hearingScale", hearingScale);
    v("slowestBeat", slowestBeat);
    v("fastestBeat", fastestBeat);
    v("stingGap", stingGap);
  }

  hh::Ref<EnemyScript> keeper;
  hh::Ref<hh::GameObject> player;
  hh::Ref<SoundCue> heartbeat, heardSting, lostSting, chaseMusic;
  float hearingScale = 2.0f;  // the heartbeat starts at this many chase radii
  float slowestBeat = 1.3f;   // seconds between beats at the edge of hearing
  float fastestBeat = 0.36f;  // seconds between beats with the keeper at the player
  float stingGap = 4.0f;      // real seconds before the same sting may sound again

  // Between 0 (out of hearing) and 1 (the keeper at the player), as the heartbeat hears it.
  float Nearness() const;
  int Beats() const { return beats_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void OnKeeperState(EnemyStates from, EnemyStates to);
  bool KeeperAbout() const;  // the keeper is in play and has not caught the player

  float sinceBeat_ = 0;
  int beats_ = 0;
  double heardAt_ = -1e9, lostAt_ = -1e9;  // real seconds
};
