/*
 * Chooses the cameras that draw and builds their matrices. ViewportRay runs the same view and
 * projection backwards, so a picked point agrees with what is drawn.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_service.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace hh {

Camera* Camera::Main(const Runtime& runtime) {
  auto cameras = Active(runtime);
  for (Camera* c : cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::Active(const Runtime& runtime) {
  std::vector<Camera*> out;
  for (Camera* c : runtime.FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order in which they were found, and Main's choice
  // among them follows it.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Mat4 Camera::View() const {
  // World faces +Z; GL looks down -Z, so mirror Z after the camera's inverse pose.
  const Transform& t = transform();
  const Mat4 pose = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // A point 5 units ahead of the camera has z 5 after the inverse pose and -5 after the mirror.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::Projection(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

float Camera::Aspect() const {
  if (targetTexture && targetTexture->Height() > 0)
    return static_cast<float>(targetTexture->Width()) / static_cast<float>(targetTexture->Height());
  const Vec2 s = runtime().render().ScreenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

Ray Camera::ViewportRay(Vec2 fraction) const {
  const Mat4 inv = glm::inverse(Projection(Aspect()) * View());
  // Fractions run down from the top while clip space runs up: (0,0) becomes (-1,1) and (0.5,0.5)
  // becomes (0,0).
  const Vec2 ndc{fraction.x * 2 - 1, 1 - fraction.y * 2};
  Vec4 nearP = inv * Vec4(ndc, -1, 1), farP = inv * Vec4(ndc, 1, 1);
  // Undoing a perspective leaves w other than 1, hence the division. The ray starts on the near
  // plane, not at the camera's position.
  const Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
  return {a, Normalized(b - a)};
}

}  // namespace hh
