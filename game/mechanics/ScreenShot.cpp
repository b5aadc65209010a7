#include "game/mechanics/ScreenShot.h"

#include "engine/core/game_object.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>

namespace {

constexpr int kDepthBits = 16;
constexpr const char* kFileName = "CameraScreenShot.png";

// The capture written whole under the data directory; the reason when it could not be.
std::string WriteCapture(const hh::RenderTexture& texture) {
  auto pixels = texture.ReadPixels({0, 0, texture.Width(), texture.Height()});
  if (!pixels) return "no rendered pixels to read";
  auto path = hh::DataPath(kFileName);
  if (!path) return "no place for it in the data directory";
  std::string error;
  if (!hh::WritePngFile(*pixels, path->string(), &error)) return error.empty() ? "the file could not be written" : error;
  return {};
}

}  // namespace

// The newest screenshot component registers, replacing any earlier one.
void ScreenShot::OnCreate() {
  instance = this;
  mycame = gameObject().GetComponent<hh::Camera>();
}

void ScreenShot::TakeScreenshot(int32_t width, int32_t height) {
  mycame->targetTexture = hh::RenderTexture::GetTemporary(width, height, kDepthBits);
  takeScreenshotOnNextFrame = true;
}

void ScreenShot::OnAfterRender() {
  if (!takeScreenshotOnNextFrame) return;
  takeScreenshotOnNextFrame = false;
  std::shared_ptr<hh::RenderTexture> texture = mycame->targetTexture;
  const std::string failure = WriteCapture(*texture);
  if (failure.empty()) hh::Log::Info("Saved CameraScreenShot.png");
  else hh::Log::Error(std::string("Could not save ") + kFileName + ": " + failure);
  // Restored whether or not the file was written.
  hh::RenderTexture::ReleaseTemporary(texture);
  mycame->targetTexture = nullptr;
}
