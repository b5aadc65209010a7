// PersistentDataManager: reads the saved progress from the preference store into the shared GameData
// record and writes it back, as one JSON text under "GameData". It lives from the first loading scene
// to the end of the run; it loads on its first frame and saves when the application quits.
//
// Stored progress is never destroyed: a record that cannot be read whole is read field by field (the
// unreadable fields keep the values in memory), its text is copied aside once beside the preference
// file (Prefs::KeepCopy), and LevelCompleted is read into 0..GameData::kLevels. A save before the first
// load loads first, so the shipped record is never written over stored progress.
// Depends on core, the scene registry, the preference store and JSON records.
#pragma once

#include "engine/core/runtime.h"

#include <string>

class GameData;

class PersistentDataManager : public hh::Component {
 public:
  static constexpr const char* kKey = "GameData";

  GameData* gameData = nullptr;
  static inline hh::Ref<PersistentDataManager> instance;

  PersistentDataManager();

  template <class V>
  void Fields(V& v) {
    v("gameData", gameData);
  }

  void OnCreate() override { GetInstance(); }
  void OnStart() override { LoadData(); }
  void OnQuit() override { SaveData(); }

  void GetInstance();
  void LoadData();
  void SaveData();

 private:
  bool loaded_ = false;
  std::string copiedAside_;  // the damaged text last copied aside, so a reload does not copy it again
};
