// What scene files can name from the navigation module: the navigation agent.
// Scene files can name them once RegisterNavSceneTypes has run (the app's start does it, through the
// game's list); calling it again changes nothing. Depends on engine/scene.
#pragma once

namespace hh {

void RegisterNavSceneTypes();

}  // namespace hh
