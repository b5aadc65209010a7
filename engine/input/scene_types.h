// What scene files can name from the input module: the first-person player.
// Scene files can name them once RegisterInputSceneTypes has run (the app's start does it, through the
// game's list); calling it again changes nothing. Depends on engine/scene.
#pragma once

namespace hh {

void RegisterInputSceneTypes();

}  // namespace hh
