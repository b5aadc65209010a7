// SoundToggle: a settings button that really turns the music or the effects off and on. A press
// flips the sound manager's music or effects switch, shows the matching on/off look and keeps the
// choice in the preference store ("True"/"False" under its channel's key, like the general sound
// switch), so the next run starts with it. Each time its scene opens, the stored choice is given to
// the sound manager before anything in the scene plays. Depends on engine/core, engine/platform
// (preferences), game/audio.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_reader.h"

#include <cstdint>

namespace hh {
class Prefs;
}

enum class SoundChannel : int32_t { Music = 0, Effects = 1 };

class SoundToggle : public hh::Component {
 public:
  static constexpr const char* kMusicKey = "music_settings_key";
  static constexpr const char* kEffectsKey = "effects_settings_key";

  SoundChannel channel = SoundChannel::Music;
  hh::Ref<hh::GameObject> onLook;   // shown while the channel is on
  hh::Ref<hh::GameObject> offLook;  // shown while it is off

  template <class V>
  void Fields(V& v) {
    v("channel", channel);
    v("onLook", onLook);
    v("offLook", offLook);
  }

  void OnCreate() override;

  void Toggle();
  // The stored choice for a channel; on when nothing is stored.
  static bool StoredOn(const hh::Prefs& prefs, SoundChannel channel);

 private:
  void Apply(bool on);
};

HH_ENUM(SoundChannel, {"Music", SoundChannel::Music}, {"Effects", SoundChannel::Effects})
