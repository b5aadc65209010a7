/*
 * Registers the module's three components with the scene registry, and Play as an operation scenes
 * can name.
 */
#include "engine/anim/scene_types.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/scene/registry.h"

namespace hh {

void RegisterAnimSceneTypes() {
  HH_COMPONENT(hh::Animation);
  HH_OPERATION(hh::Animation, Play);
  HH_COMPONENT(hh::Animator);
  HH_COMPONENT(hh::Timeline);
}

}  // namespace hh
