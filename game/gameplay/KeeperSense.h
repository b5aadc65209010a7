// KeeperSense: what the player can tell of the keeper without seeing it. The keeper hears by distance
// alone, through walls, so the cues follow the distance: Proximity() grows from 0 at warnBeyond past
// the chase radius to 1 at the catch radius, a heartbeat quickens with it, and the scene-bound lists
// fire when the keeper starts coming for the player and when it gives up and walks its loop again.
// The picture (KeeperCue) and the sound hook here; the keeper itself is not changed by it.
// Depends on engine/core, engine/scene (event lists), game/gameplay, game/mechanics (EnemyScript).
#pragma once

#include "engine/core/component.h"
#include "engine/scene/event_list.h"

class KeeperSense : public hh::Component {
 public:
  static inline hh::Ref<KeeperSense> Instance;

  float warnBeyond = 8;         // world units past the chase radius where the cue begins
  float restBeats = 1.1f;       // heartbeats per second at the edge of the cue
  float chaseBeats = 2.6f;      // heartbeats per second at the catch radius
  float giveUpSeconds = 1.0f;   // game seconds out of the chase before it counts as given up
  hh::EventList onChaseStart;   // the keeper heard the player and comes for him
  hh::EventList onChaseStop;    // it gave up and walks its loop again (not on a catch or its death)

  template <class V>
  void Fields(V& v) {
    v("warnBeyond", warnBeyond);
    v("restBeats", restBeats);
    v("chaseBeats", chaseBeats);
    v("giveUpSeconds", giveUpSeconds);
    v("onChaseStart", onChaseStart);
    v("onChaseStop", onChaseStop);
  }

  void OnCreate() override;
  void OnUpdate() override;

  float Proximity() const { return proximity_; }  // 0..1
  bool Chasing() const { return chasing_; }       // from the start cue to the give-up cue
  float BeatsPerSecond() const;                   // 0 while the keeper is out of the cue's range
  float BeatPhase() const { return phase_; }      // 0..1 through the current beat
  bool BeatStarted() const { return beatStarted_; }  // a beat began this frame

 private:
  void Follow(bool inChase);
  void Beat();

  float proximity_ = 0;
  bool chasing_ = false;
  float outOfChase_ = 0;  // game seconds since the keeper last chased
  float phase_ = 0;
  bool beating_ = false;
  bool beatStarted_ = false;
};
