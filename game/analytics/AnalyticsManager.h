// AnalyticsManager: reports where the player is and how levels end. Each report sends one custom and
// one progression event with fixed texts; the level reports carry the level number (the index plus
// one unless LevelStartfrom_1 is set). Lives from the first scene to the end of the run.
// Depends on core, the scene registry, the game manager and the analytics SDK stand-in.
#pragma once

#include "engine/core/runtime.h"

#include <string>

class AnalyticsManager : public hh::Component {
 public:
  static inline hh::Ref<AnalyticsManager> instance;
  bool LevelStartfrom_1 = false;

  template <class V>
  void Fields(V& v) {
    v("LevelStartfrom_1", LevelStartfrom_1);
  }

  void OnCreate() override;
  void OnStart() override;

  void ReportFirstLoading();
  void ReportMainMenu();
  void ReportSecondLoading();
  void ReportCharacterSelection();
  void ReportLevelSelection();
  void ReportGamePlay();
  void ReportLevelComplete();
  void ReportLevelFail();
  void ReportGamePaused();
  void ReportNextLevel();
  int ConvertLevelInString();

 private:
  float ReportedLevel();  // the level index plus the added amount

  int AddIntinLevelSelected = 0;
  std::string LevelSelectedInString;
};
