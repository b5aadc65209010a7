#include "engine/render/mesh_renderer.h"

#include "engine/render/render_service.h"

namespace hh {

Material& MeshRenderer::MaterialInstance() {
  if (!instance_) {
    instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    if (isStatic) RenderService::Get().InvalidateStaticBatches();
  }
  return *instance_;
}

void MeshRenderer::OnEnable() {
  if (isStatic) RenderService::Get().InvalidateStaticBatches();
}

void MeshRenderer::OnDisable() {
  if (isStatic) RenderService::Get().InvalidateStaticBatches();
}

}  // namespace hh
