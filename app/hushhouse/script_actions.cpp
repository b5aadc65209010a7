/*
 * Carries out script steps on the running game by injecting input and calling its UI, render and
 * bot hooks. Presses find a control by name, through FindControl or, for the ad's buttons, through
 * the TestAds state, and send a pointer event at its centre. PointerDown notes that place in
 * downAt_ for PointerUp to use. Methods that return a string give an empty one on success and a
 * message otherwise.
 */
#include "app/hushhouse/script_actions.h"

#include "app/hushhouse/control_path.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/platform/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_service.h"
#include "engine/ui/joystick.h"
#include "sdk/ads/test_ads.h"

namespace hh {

namespace {
constexpr int kTouchPointer = 90;  // the script's "touch" finger

// The ad's close and skip buttons are looked up in the TestAds state instead of among the game's
// own controls.
bool IsOverlayControl(const std::string& name) { return name == sdk::kAdCloseButton || name == sdk::kAdSkipButton; }
}  // namespace

GameScriptActions::GameScriptActions(Runtime& runtime, BotStarter bot, std::function<void()> stopBot)
    : runtime_(runtime), bot_(std::move(bot)), stopBot_(std::move(stopBot)) {}

// A control keeps its pointer id once it has one, so its release matches its press, and two
// controls held together act as two fingers.
int GameScriptActions::PointerFor(const std::string& control) {
  auto it = pointers_.find(control);
  if (it != pointers_.end()) return it->second;
  return pointers_[control] = nextPointer_++;
}

// centre is written only on success.
std::string GameScriptActions::Locate(const std::string& control, Vec2& centre) const {
  ControlMatch match = FindControl(runtime_, control);
  if (!match.object) return match.error;
  auto c = runtime_.ui().ScreenCenter(*match.object);
  if (!c) return "the control " + control + " is not on a canvas";
  centre = *c;
  return "";
}

std::string GameScriptActions::PointerDown(const std::string& control) {
  if (IsOverlayControl(control)) {
    auto state = sdk::TestAds::State();
    auto it = state.controls.find(control);
    if (it == state.controls.end()) return "no active control named " + control;
    Vec2 s = runtime_.input().ScreenSize();
    // The ad reports its buttons as fractions of the screen: x 0.8 and width 0.1 on a screen 1280
    // wide give 0.85 * 1280 = 1088.
    Vec2 c{(it->second.x + it->second.width / 2) * s.x, (it->second.y + it->second.height / 2) * s.y};
    downAt_[control] = c;
    runtime_.input().InjectPointer(PointerFor(control), PointerPhase::Down, c);
    return "";
  }
  Vec2 centre;
  if (auto error = Locate(control, centre); !error.empty()) return error;
  downAt_[control] = centre;
  runtime_.input().InjectPointer(PointerFor(control), PointerPhase::Down, centre);
  return "";
}

// Releases where the press went down, so the release still works if the control has moved or gone
// since. Without a noted press the control is looked up now.
std::string GameScriptActions::PointerUp(const std::string& control) {
  auto it = downAt_.find(control);
  Vec2 at;
  if (it != downAt_.end()) {
    // Copied before the erase, which invalidates the iterator.
    at = it->second;
    downAt_.erase(it);
  } else if (auto error = Locate(control, at); !error.empty()) {
    return error;
  }
  runtime_.input().InjectPointer(PointerFor(control), PointerPhase::Up, at);
  return "";
}

void GameScriptActions::TouchDown(Vec2 fraction) {
  runtime_.input().InjectPointer(kTouchPointer, PointerPhase::Down, fraction * runtime_.input().ScreenSize());
}

void GameScriptActions::TouchUp(Vec2 fraction) {
  runtime_.input().InjectPointer(kTouchPointer, PointerPhase::Up, fraction * runtime_.input().ScreenSize());
}

void GameScriptActions::HoldMove(Vec2 axes) { runtime_.ui().HoldJoysticks(axes); }
void GameScriptActions::Look(Vec2 degrees) { runtime_.input().InjectLook(degrees); }

std::string GameScriptActions::Type(const std::string& control, const std::string& text) {
  ControlMatch match = FindControl(runtime_, control);
  if (!match.object) return match.error;
  auto* field = match.object->GetComponent<InputField>();
  if (!field) return "the control " + control + " takes no text";
  // Called for its error alone: a field that is not on a canvas is refused, and the centre goes
  // unused.
  Vec2 centre;
  if (auto error = Locate(control, centre); !error.empty()) return error;
  // As a player would: focus, type, and confirm, which runs the field's end-of-edit listeners.
  runtime_.ui().SetFocus(field);
  field->Type(text);
  field->EndEdit();
  return "";
}

std::string GameScriptActions::StartBot(const std::string& mode) {
  // Both bot callbacks may be empty; starting then reports an error, while stopping does nothing.
  if (!bot_) return "the automated player is not available in this build";
  return bot_(mode);
}

void GameScriptActions::StopBot() {
  if (stopBot_) stopBot_();
}

std::string GameScriptActions::Screenshot(const std::string& file) {
  if (!runtime_.render().GetRenderer()) return "screenshots need a window or --render offscreen";
  // An empty return means that the capture was requested, not that the file exists; a later
  // failure only reaches the log. The callback holds its own copy of the name, as it may run after
  // this call has returned.
  runtime_.render().CaptureNextFrame(file, [file](bool ok, const std::string& error) {
    if (!ok) Log::Error("Screenshot " + file + " failed: " + error);
  });
  return "";
}

void GameScriptActions::Quit() { runtime_.RequestQuit(); }

}  // namespace hh
