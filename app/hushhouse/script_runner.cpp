/*
 * Plays the steps as a state machine driven by Tick. Each step waits, then looks for its until
 * event if it has one, then acts; taps, touches, moves and bot runs stay in a phase of their own
 * until they end. A listener stores arriving events in events_, and mark_ is set just before each
 * action, so a condition sees only what came since the latest one. The first failure ends the run.
 */
#include "app/hushhouse/script_runner.h"

#include "engine/core/time.h"
#include "engine/platform/event_stream.h"

namespace hh {

ScriptRunner::ScriptRunner(const Time& clock, std::vector<ScriptStep> steps, std::unique_ptr<ScriptActions> actions)
    : clock_(clock), steps_(std::move(steps)), actions_(std::move(actions)) {
  // The callback holds this, so the destructor has to remove it; otherwise a later event would
  // write into a destroyed runner.
  listener_ = EventStream::AddListener([this](const EventStream::Json& e) { events_.push_back(nlohmann::json(e)); });
  BeginStep();
}

ScriptRunner::~ScriptRunner() { EventStream::RemoveListener(listener_); }

bool ScriptRunner::SeenSinceMark(const nlohmann::json& pattern) const {
  for (size_t i = mark_; i < events_.size(); ++i)
    if (EventMatches(pattern, events_[i])) return true;
  return false;
}

void ScriptRunner::BeginStep() {
  phase_ = current_ < steps_.size() ? Phase::Waiting : Phase::Done;
  phaseStart_ = clock_.RealNow();
  if (phase_ == Phase::Done) finished_ = true;
}

void ScriptRunner::NextStep() {
  ++current_;
  BeginStep();
}

void ScriptRunner::Fail(const std::string& why) {
  // Failed() tests for a non-empty text, so the reason passed in must not be empty.
  failure_ = why;
  finished_ = true;
  phase_ = Phase::Done;
}

void ScriptRunner::Tick() {
  if (finished_) return;
  const ScriptStep& step = steps_[current_];
  double now = clock_.RealNow();
  switch (phase_) {
    case Phase::Waiting:
      // The slack covers rounding: 0.3 - 0.2 in doubles falls just short of 0.1, which would cost
      // a 0.1 s wait another frame.
      if (now - phaseStart_ + 1e-9 < step.wait) return;
      phase_ = step.until ? Phase::Until : Phase::Act;
      // Restarted here so that the timeout counts from the end of the wait, not from the start of
      // the step.
      phaseStart_ = now;
      if (phase_ == Phase::Act) return Tick();
      [[fallthrough]];
    case Phase::Until:
      if (SeenSinceMark(*step.until)) {
        phase_ = Phase::Act;
        return Tick();
      }
      if (step.timeout && now - phaseStart_ >= *step.timeout)
        Fail("script step " + std::to_string(step.index) + ": no event matching " + step.until->dump() + " within " +
             std::to_string(*step.timeout) + " s");
      return;
    case Phase::Act:
      // Marked before acting, so events raised during the action itself count for the next step's
      // until or for the bot's outcome.
      mark_ = events_.size();
      Act(step);
      return;
    case Phase::Release: {
      std::string error = step.action == ScriptStep::Action::Touch ? (actions_->TouchUp(step.point), std::string())
                                                                    : actions_->PointerUp(step.name);
      if (!error.empty()) return Fail("script step " + std::to_string(step.index) + ": " + error);
      NextStep();
      return;
    }
    case Phase::Moving:
      if (now - phaseStart_ + 1e-9 < step.duration) return;
      actions_->HoldMove({0, 0});
      NextStep();
      // The next step may act in this same frame, unlike after a release, where it waits for the
      // next Tick.
      return Tick();
    case Phase::Bot: {
      // Only the name win expects complete; any other mode expects failed.
      nlohmann::json want = {{"type", "outcome"}, {"result", step.name == "win" ? "complete" : "failed"}};
      if (SeenSinceMark(want)) {
        actions_->StopBot();
        NextStep();
      } else if (step.timeout && now - phaseStart_ >= *step.timeout) {
        actions_->StopBot();
        Fail("script step " + std::to_string(step.index) + ": the bot did not " + step.name + " within " +
             std::to_string(*step.timeout) + " s");
      }
      return;
    }
    case Phase::Done:
      return;
  }
}

void ScriptRunner::Act(const ScriptStep& step) {
  using A = ScriptStep::Action;
  std::string error;
  auto fail = [&](const std::string& e) { Fail("script step " + std::to_string(step.index) + ": " + e); };
  switch (step.action) {
    case A::Tap:
      error = actions_->PointerDown(step.name);
      if (!error.empty()) return fail(error);
      phase_ = Phase::Release;  // a finger lifts on the next frame
      return;
    case A::Touch:
      actions_->TouchDown(step.point);
      phase_ = Phase::Release;
      return;
    case A::Down:
      error = actions_->PointerDown(step.name);
      break;
    case A::Up:
      error = actions_->PointerUp(step.name);
      break;
    case A::Move:
      actions_->HoldMove(step.point);
      phase_ = Phase::Moving;
      phaseStart_ = clock_.RealNow();
      return;
    case A::Look:
      actions_->Look(step.point);
      break;
    case A::Type:
      error = actions_->Type(step.name, step.text);
      break;
    case A::Bot:
      error = actions_->StartBot(step.name);
      if (!error.empty()) return fail(error);
      phase_ = Phase::Bot;
      phaseStart_ = clock_.RealNow();
      return;
    case A::Screenshot:
      error = actions_->Screenshot(step.name);
      break;
    case A::Quit:
      actions_->Quit();
      break;
    case A::None:
      break;
  }
  if (!error.empty()) return fail(error);
  NextStep();
}

}  // namespace hh
