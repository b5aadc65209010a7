// GameTypes: everything the game's scene files can name, the engine modules' components and the
// game's own, its shared records and its scene checks, registered in one call. The app's start calls
// it before any scene is read; tests call it as the app does. Depends on every game folder and the
// engine modules' registration functions.
#pragma once

class GameTypes {
 public:
  static void Register();
};
