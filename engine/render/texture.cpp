/*
 * Creates GPU textures and render targets when their handles are first asked for, and keeps each
 * handle with the generation of the renderer that made it. A handle counts only while that
 * generation is the active renderer's; after a change it is made again, from the kept image or by
 * calling make_, and the old one is dropped without a destroy call. Setting pixels only marks them
 * for the next Gpu() call. Released temporary render textures wait in one shared pool until they
 * are taken again or the pool is cleared.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <vector>

namespace hh {

Texture::Texture(Image image, bool smooth, bool repeat, bool mipmaps)
    : width_(image.width),
      height_(image.height),
      image_(std::move(image)),
      smooth_(smooth),
      repeat_(repeat),
      mipmaps_(mipmaps) {}

Texture::~Texture() { Release(); }

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba, bool smooth) {
  // Widened before multiplying, so large sizes do not overflow int.
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  return std::make_shared<Texture>(Image(width, height, std::vector<uint8_t>(rgba, rgba + bytes)), smooth);
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path) {
  auto image = ReadPngFile(path);
  return image ? std::make_shared<Texture>(std::move(*image)) : nullptr;
}

// Decoded when a renderer takes it and dropped once uploaded: a run that draws nothing never decodes
// it, and one that draws keeps only the driver's copy.
std::shared_ptr<Texture> Texture::SurfaceFromFile(const std::string& path) {
  int width = 0, height = 0;
  if (!ReadImageFileSize(path, &width, &height)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width_ = width;
  t->height_ = height;
  t->mipmaps_ = true;
  // A failed decode gives an empty vector, which the size check in Gpu() turns away.
  t->make_ = [path] {
    std::optional<Image> image = ReadImageFile(path);
    return image ? std::move(image->rgba) : std::vector<uint8_t>();
  };
  return t;
}

void Texture::SetPixels(Image image) {
  if (make_) {  // a coverage texture becomes a plain RGBA one
    // A one-channel GPU texture cannot take RGBA rows, so the old one is destroyed and the next
    // Gpu() call creates another.
    Release();
    make_ = nullptr;
    format_ = TextureFormat::RGBA8;
  }
  width_ = image.width;
  height_ = image.height;
  image_ = std::move(image);
  dirty_ = true;
  if (!gpu_) gpuGeneration_ = 0;  // pixels to try again with
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height, std::function<std::vector<uint8_t>()> make,
                                           bool smooth) {
  auto t = std::make_shared<Texture>();
  t->width_ = width;
  t->height_ = height;
  t->format_ = TextureFormat::Coverage8;
  t->make_ = std::move(make);
  t->smooth_ = smooth;
  t->repeat_ = false;
  return t;
}

GpuHandle Texture::Gpu() const {
  Renderer* r = Renderer::Active();
  if (!r) return 0;
  if (gpu_ && gpuGeneration_ == r->Generation()) {
    // Only SetPixels marks a texture dirty, and it clears make_, so image_ holds the pixels here.
    // The smaller levels derive from the full picture and must be rebuilt after each update.
    if (dirty_) {
      r->UpdateTexture(gpu_, width_, height_, image_.rgba.data(), format_);
      if (mipmaps_) r->GenerateMipmaps(gpu_);
    }
    dirty_ = false;
    return gpu_;
  }
  if (gpuGeneration_ == r->Generation()) return 0;  // its pixels could not be made for this renderer
  gpuGeneration_ = r->Generation();
  if (make_) {
    const std::vector<uint8_t> pixels = make_();
    const size_t bytes = format_ == TextureFormat::Coverage8 ? 1 : 4;
    // The upload reads exactly this much: a 64 x 32 texture needs 2048 bytes as coverage and 8192
    // as RGBA8.
    if (pixels.size() != static_cast<size_t>(width_) * height_ * bytes) return 0;
    gpu_ = r->CreateTexture(width_, height_, pixels.data(), smooth_, repeat_, format_);
  } else {
    if (image_.rgba.empty()) return 0;
    gpu_ = r->CreateTexture(width_, height_, image_.rgba.data(), smooth_, repeat_, format_);
  }
  if (mipmaps_ && gpu_) r->GenerateMipmaps(gpu_);
  dirty_ = false;
  return gpu_;
}

void Texture::Release() const {
  Renderer* r = Renderer::Active();
  // A handle of another generation means nothing to this renderer and could name one of its own
  // textures.
  if (gpu_ && r && gpuGeneration_ == r->Generation()) r->DestroyTexture(gpu_);
  gpu_ = 0;
}

RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits_(depthBits) {
  width_ = width;
  height_ = height;
}

// The base destructor finds gpu_ still 0, since the overriding Gpu() hands out the target's
// texture instead.
RenderTexture::~RenderTexture() { ReleaseTarget(); }

GpuHandle RenderTexture::Target() const {
  Renderer* r = Renderer::Active();
  if (!r || width_ <= 0 || height_ <= 0) return 0;
  if (!target_ || targetGeneration_ != r->Generation()) {
    target_ = r->CreateTarget(width_, height_, depthBits_);
    targetGeneration_ = r->Generation();
  }
  return target_;
}

GpuHandle RenderTexture::Gpu() const {
  Renderer* r = Renderer::Active();
  const GpuHandle t = Target();
  return t ? r->TargetTexture(t) : 0;
}

std::optional<Image> RenderTexture::ReadPixels(IRect rect) const {
  Renderer* r = Renderer::Active();
  const GpuHandle t = Target();
  // A zero target also covers a missing renderer, so r is not null below.
  if (!t) return std::nullopt;
  return r->ReadPixels(t, rect);
}

void RenderTexture::ReleaseTarget() const {
  Renderer* r = Renderer::Active();
  if (target_ && r && targetGeneration_ == r->Generation()) r->DestroyTarget(target_);
  target_ = 0;
}

namespace {
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
  static std::vector<std::shared_ptr<RenderTexture>> pool;
  return pool;
}
}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
  auto& pool = Pool();
  auto it = std::find_if(pool.begin(), pool.end(), [&](const auto& t) {
    return t->Width() == width && t->Height() == height && t->DepthBits() == depthBits;
  });
  // Size and depth must match exactly: a pooled texture with 24 depth bits does not serve a
  // request for 0.
  if (it == pool.end()) return std::make_shared<RenderTexture>(width, height, depthBits);
  auto texture = *it;
  pool.erase(it);
  return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  auto& pool = Pool();
  // A texture handed back twice must not be listed twice, or two callers could get it at once.
  if (std::find(pool.begin(), pool.end(), texture) == pool.end()) pool.push_back(texture);
}

void RenderTexture::ClearPool() { Pool().clear(); }

}  // namespace hh
