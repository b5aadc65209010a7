// PersistentDataManager: reads the saved progress from the preference store into the shared GameData
// record and writes it back, as one JSON text under "GameData". It lives from the first loading scene
// to the end of the run; it loads on its first frame and saves when the application quits.
// Depends on core, the scene registry, the preference store and JSON records.
#pragma once

#include "engine/core/runtime.h"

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
};
