// The script's actions on the running game: controls are pressed where a finger would touch them,
// through the same pointer routing; ad overlay controls are pressed on the overlay.
#pragma once

#include "app/hushhouse/script_runner.h"

#include <functional>
#include <map>
#include <string>

namespace hh {

class Runtime;

class GameScriptActions : public ScriptActions {
 public:
  using BotStarter = std::function<std::string(const std::string& mode)>;
  GameScriptActions(Runtime& runtime, BotStarter bot, std::function<void()> stopBot);

  std::string PointerDown(const std::string& control) override;
  std::string PointerUp(const std::string& control) override;
  void TouchDown(Vec2 fraction) override;
  void TouchUp(Vec2 fraction) override;
  void HoldMove(Vec2 axes) override;
  void Look(Vec2 degrees) override;
  std::string Type(const std::string& control, const std::string& text) override;
  std::string StartBot(const std::string& mode) override;
  void StopBot() override;
  std::string Screenshot(const std::string& file) override;
  void Quit() override;

 private:
  int PointerFor(const std::string& control);
  std::string Locate(const std::string& control, Vec2& centre) const;

  Runtime& runtime_;
  BotStarter bot_;
  std::function<void()> stopBot_;
  std::map<std::string, int> pointers_;  // each held control keeps its own finger
  std::map<std::string, Vec2> downAt_;
  int nextPointer_ = 100;
};

}  // namespace hh
