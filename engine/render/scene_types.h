// What scene files can name from the render module: cameras, mesh renderers, lights, the render
// environment and particle emitters, with their enums.
// Scene files can name them once RegisterRenderSceneTypes has run (the app's start does it, through the
// game's list); calling it again changes nothing. Depends on engine/scene.
#pragma once

namespace hh {

void RegisterRenderSceneTypes();

}  // namespace hh
