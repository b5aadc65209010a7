// What scene files can name from the animation module: legacy animations, animators and timelines.
// Scene files can name them once RegisterAnimSceneTypes has run (the app's start does it, through the
// game's list); calling it again changes nothing. Depends on engine/scene.
#pragma once

namespace hh {

void RegisterAnimSceneTypes();

}  // namespace hh
