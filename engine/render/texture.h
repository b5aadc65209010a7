// Textures: RGBA8 pictures kept in memory and uploaded to the active Renderer on first use,
// surface pictures from files and one-channel coverage textures (glyph atlases) whose pixels are
// made on demand and dropped once uploaded, and
// render textures (a colour texture with an optional depth buffer) that cameras draw into.
// Temporary render textures come from a pool: GetTemporary / ReleaseTemporary.
#pragma once

#include "engine/render/device.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hh {

class Texture {
 public:
  Texture() = default;
  // With mipmaps, the picture is sampled through its smaller levels when seen small (surfaces).
  Texture(Image image, bool smooth = true, bool repeat = true, bool mipmaps = false);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgba, bool smooth = true);
  static std::shared_ptr<Texture> FromPngFile(const std::string& path);  // null if unreadable
  // A repeating surface picture (PNG or JPEG) with mipmaps; null if its header is unreadable. Its
  // pixels are read when a renderer first takes it and not kept (Pixels() stays empty).
  static std::shared_ptr<Texture> SurfaceFromFile(const std::string& path);
  // One byte of coverage a pixel, drawn as white with that alpha. make gives the width * height
  // bytes, rows from the top, whenever a renderer needs them; they are not kept in memory.
  static std::shared_ptr<Texture> Coverage(int width, int height, std::function<std::vector<uint8_t>()> make,
                                           bool smooth = true);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const Image& Pixels() const { return image_; }
  void SetPixels(Image image);  // re-uploaded on next use

  virtual GpuHandle Gpu() const;  // 0 with no renderer
  virtual bool RowsFromBottom() const { return false; }

 protected:
  int width_ = 0;
  int height_ = 0;

 private:
  void Release() const;

  Image image_;
  TextureFormat format_ = TextureFormat::RGBA8;
  std::function<std::vector<uint8_t>()> make_;  // pixels in format_, made again for each upload
  bool smooth_ = true;
  bool repeat_ = true;
  bool mipmaps_ = false;
  mutable bool dirty_ = false;
  mutable GpuHandle gpu_ = 0;
  mutable uint32_t gpuGeneration_ = 0;
};

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture() override;

  int DepthBits() const { return depthBits_; }
  GpuHandle Target() const;  // the render target; made on first use
  GpuHandle Gpu() const override;
  bool RowsFromBottom() const override { return true; }

  // The pixels of rect (origin top-left) as RGBA8; nullopt with no renderer.
  std::optional<Image> ReadPixels(IRect rect) const;
  std::optional<Image> ReadPixels() const { return ReadPixels({0, 0, width_, height_}); }

  // A pooled texture of this size and depth; hand it back with ReleaseTemporary.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  static void ClearPool();

 private:
  void ReleaseTarget() const;

  int depthBits_;
  mutable GpuHandle target_ = 0;
  mutable uint32_t targetGeneration_ = 0;
};

}  // namespace hh
