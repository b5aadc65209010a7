// AppLifecycle: what the game does when the app goes to the background (a phone's home button, a
// call, focus lost on a desktop) and comes back. The window's event pump calls it; tests call it
// directly. Going away during play opens the pause panel as the pause button does, but without its
// interstitial, so no ad greets a player who comes back; in the gameplay scene game time stops
// outright (timers, the enemy, tweens). Everywhere audio and the SDK stand-ins' test ads pause and
// the preference store is written. Coming back restores time, audio and ads as they were, so the
// pause panel is what the player sees. Depends on engine/core, engine/audio, engine/platform,
// sdk/api, game/core, game/gameplay, game/monetization.
#pragma once

namespace hh {
class Runtime;
}

class AppLifecycle {
 public:
  static void EnterBackground(hh::Runtime& runtime);
  static void EnterForeground(hh::Runtime& runtime);
  static bool InBackground();
};
