// Runs a parsed script against the game, one step at a time, on the Input stage of each frame.
// What a step does to the game goes through ScriptActions, which presses controls the way a finger does.
#pragma once

#include "app/hushhouse/script.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hh {

class Time;

class ScriptActions {
 public:
  virtual ~ScriptActions() = default;
  // Each returns an empty text on success, or why the step cannot go on.
  virtual std::string PointerDown(const std::string& control) = 0;
  virtual std::string PointerUp(const std::string& control) = 0;
  virtual void TouchDown(Vec2 fraction) = 0;
  virtual void TouchUp(Vec2 fraction) = 0;
  virtual void HoldMove(Vec2 axes) = 0;  // (0, 0) lets go
  virtual void Look(Vec2 degrees) = 0;
  virtual std::string Type(const std::string& control, const std::string& text) = 0;
  virtual std::string StartBot(const std::string& mode) = 0;
  virtual void StopBot() = 0;
  virtual std::string Screenshot(const std::string& file) = 0;
  virtual void Quit() = 0;
};

class ScriptRunner {
 public:
  // Steps wait on `clock`'s real time.
  ScriptRunner(const Time& clock, std::vector<ScriptStep> steps, std::unique_ptr<ScriptActions> actions);
  ~ScriptRunner();

  // Called once per frame before anything else of the frame.
  void Tick();
  bool Finished() const { return finished_; }
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }

 private:
  enum class Phase { Waiting, Until, Act, Release, Moving, Bot, Done };
  void BeginStep();
  void Act(const ScriptStep& step);
  void Fail(const std::string& why);
  void NextStep();
  bool SeenSinceMark(const nlohmann::json& pattern) const;

  const Time& clock_;
  std::vector<ScriptStep> steps_;
  std::unique_ptr<ScriptActions> actions_;
  std::vector<nlohmann::json> events_;
  size_t mark_ = 0;  // events from here on count for the current step's "until"
  size_t current_ = 0;
  Phase phase_ = Phase::Waiting;
  double phaseStart_ = 0;
  bool finished_ = false;
  std::string failure_;
  int listener_ = 0;
};

}  // namespace hh
