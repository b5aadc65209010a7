// What scene files can name from the physics module: the colliders, the rigid body and the character
// controller. Mesh colliders get their triangles from code, so scene files do not carry them.
// Scene files can name them once RegisterPhysicsSceneTypes has run (the app's start does it, through the
// game's list); calling it again changes nothing. Depends on engine/scene.
#pragma once

namespace hh {

void RegisterPhysicsSceneTypes();

}  // namespace hh
