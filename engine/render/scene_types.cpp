// What scene files can name from this module: cameras, mesh renderers, lights, the render environment,
// particle emitters and glows, with their enums.
#include "engine/render/scene_types.h"

#include "engine/render/camera.h"
#include "engine/render/glow.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/registry.h"

HH_ENUM(hh::CameraClear, {"Color", hh::CameraClear::Color}, {"DepthOnly", hh::CameraClear::DepthOnly},
        {"Nothing", hh::CameraClear::Nothing})
HH_ENUM(hh::LightType, {"Directional", hh::LightType::Directional}, {"Point", hh::LightType::Point},
        {"Spot", hh::LightType::Spot})
HH_ENUM(hh::FogMode, {"Off", hh::FogMode::Off}, {"Linear", hh::FogMode::Linear},
        {"Exponential", hh::FogMode::Exponential})

namespace hh {

void RegisterRenderSceneTypes() {
  HH_COMPONENT(hh::Camera);
  HH_COMPONENT(hh::MeshRenderer);
  HH_COMPONENT(hh::Light);
  HH_COMPONENT(hh::RenderEnvironment);
  HH_COMPONENT(hh::ParticleEmitter);
  HH_COMPONENT(hh::Glow);
}

}  // namespace hh
