/*
 * Reports the player's progress to the analytics binding, each report as a custom event paired
 * with a progression event. One instance survives scene changes, and its start initializes the
 * binding. Reports about a level first rebuild LevelSelectedInString, which the progression event
 * then sends.
 */
#include "game/analytics/AnalyticsManager.h"

#include "game/core/GameManager.h"
#include "sdk/api/sdks.h"

namespace {

using Status = sdk::analytics::ProgressionStatus;

// The analytics binding the app handed in; without one, reports go nowhere.
struct Analytics {
  static void Initialize() {
    if (sdk::analytics::AnalyticsSdk* a = sdk::Bound().analytics) a->Initialize();
  }
  template <class... Args>
  static void CustomEvent(Args... args) {
    // The binding is looked up on every call, so nothing here holds on to an old one.
    if (sdk::analytics::AnalyticsSdk* a = sdk::Bound().analytics) a->CustomEvent(args...);
  }
  template <class... Args>
  static void ProgressionEvent(Args... args) {
    if (sdk::analytics::AnalyticsSdk* a = sdk::Bound().analytics) a->ProgressionEvent(args...);
  }
};

int LevelIndex() { return GameManager::instance ? GameManager::instance->LevelSelected : 0; }

}  // namespace

void AnalyticsManager::OnCreate() {
  // A later copy, such as one in a scene loaded again, removes its own object and leaves the first
  // in charge.
  if (instance) {
    hh::Destroy(&gameObject());
    return;
  }
  instance = this;
  runtime().KeepAcrossScenes(&gameObject());
}

void AnalyticsManager::OnStart() { Analytics::Initialize(); }

int AnalyticsManager::ConvertLevelInString() {
  // The return value is the offset, not the level. With LevelSelected 3 and LevelStartfrom_1
  // false, the offset is 1 and the text "4"; with it true, they are 0 and "3".
  AddIntinLevelSelected = LevelStartfrom_1 ? 0 : 1;
  LevelSelectedInString = std::to_string(AddIntinLevelSelected + LevelIndex());
  return AddIntinLevelSelected;
}

float AnalyticsManager::ReportedLevel() {
  int level = LevelIndex();
  return static_cast<float>(level + ConvertLevelInString());
}

void AnalyticsManager::ReportFirstLoading() {
  Analytics::CustomEvent("First Loading");
  Analytics::ProgressionEvent(Status::Start, "First Loading");
}

void AnalyticsManager::ReportMainMenu() {
  Analytics::CustomEvent("Main Menu");
  Analytics::ProgressionEvent(Status::Start, "Main Menu");
}

void AnalyticsManager::ReportSecondLoading() {
  Analytics::CustomEvent("Second Loading");
  Analytics::ProgressionEvent(Status::Start, "Second Loading");
}

void AnalyticsManager::ReportCharacterSelection() {
  Analytics::CustomEvent("Character Selection");
  Analytics::ProgressionEvent(Status::Start, "Character Selection");
}

void AnalyticsManager::ReportLevelSelection() {
  Analytics::CustomEvent("Level Selection");
  Analytics::ProgressionEvent(Status::Start, "Level Selection");
}

void AnalyticsManager::ReportGamePlay() {
  ConvertLevelInString();  // refreshes the stored text only
  Analytics::CustomEvent("Game Play Start");
  Analytics::ProgressionEvent(Status::Start, "Gameplay Start");
}

void AnalyticsManager::ReportLevelComplete() {
  // Must come before the events: besides giving the number, it refreshes the text sent below.
  float level = ReportedLevel();
  Analytics::CustomEvent("Level Completed:", level);
  Analytics::ProgressionEvent(Status::Complete, LevelSelectedInString);
}

void AnalyticsManager::ReportLevelFail() {
  float level = ReportedLevel();
  Analytics::CustomEvent("Level Fail", level);
  Analytics::ProgressionEvent(Status::Fail, LevelSelectedInString);
}

void AnalyticsManager::ReportGamePaused() {
  Analytics::CustomEvent("GamePaused");
  Analytics::ProgressionEvent(Status::Start, "Game Paused");
}

void AnalyticsManager::ReportNextLevel() {
  // Called for its effect on LevelSelectedInString; without it the event could carry the text of
  // an earlier report.
  ConvertLevelInString();
  Analytics::ProgressionEvent(Status::Complete, "Next Button For Level ", LevelSelectedInString);
  Analytics::CustomEvent("Next Button For Level Pressed");
}
