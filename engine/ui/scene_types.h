// What scene files can name from the UI module: canvases, rect transforms, the widgets and sprites
// ("sprite": NAME).
// Scene files can name them once RegisterUiSceneTypes has run (the app's start does it, through the
// game's list); calling it again changes nothing. Depends on engine/scene.
#pragma once

namespace hh {

void RegisterUiSceneTypes();

}  // namespace hh
