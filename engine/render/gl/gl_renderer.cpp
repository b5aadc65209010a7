// The GL backend of Renderer: implements every operation of device.h on an OpenGL ES 3.0 or
// OpenGL 3.3 core context; does not own the context (Window does).
#include "engine/render/device.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/shaders.h"

#include "engine/platform/log.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>
#include <SDL2/SDL.h>
#include <glm/gtc/type_ptr.hpp>

#include <unordered_map>

namespace hh {
namespace {

// WebGL 2 leaves out ES 3.0's texture swizzles (setting one is an error that a later glGetError
// reports, failing a frame capture).
#ifdef __EMSCRIPTEN__
constexpr bool kTextureSwizzle = false;
#else
// Where this is false, Coverage8 pixels are widened to RGBA in UpdateTexture and CreateTexture
// sets no swizzle.
constexpr bool kTextureSwizzle = true;
#endif

// Keyed by its vertex array's name. That object remembers the vertex layout and the index buffer,
// so a draw binds it alone. The count is of indices, not triangles.
struct GLMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

// The first index and the count of a run of the mesh's indices, kept inside it (a count of 0: to
// the end).
std::pair<uint32_t, GLsizei> IndexRun(const GLMesh& mesh, uint32_t firstIndex, uint32_t indexCount) {
  // With 36 indices, a run from 30 asking for 12 is cut to 6, and one from 40 becomes first 36
  // with count 0, which the callers skip. Clamping first before the subtraction keeps total -
  // first from wrapping round.
  const auto total = static_cast<uint32_t>(mesh.count);
  const uint32_t first = std::min(firstIndex, total);
  return {first, static_cast<GLsizei>(indexCount ? std::min(indexCount, total - first) : total - first)};
}

// Keyed by its framebuffer's name. The depth renderbuffer is 0 for a target made with no depth
// bits.
struct GLTarget {
  GLuint texture = 0, depth = 0;
  int width = 0, height = 0;
};

// Keyed by its framebuffer's name, like a target, but kept in a map of its own; the texture holds
// depth and is size texels on each side.
struct GLShadowMap {
  GLuint texture = 0;
  int size = 0;
};

// One linked variant of the shader set with its uniform locations (-1 where the variant has none).
struct GLProgram {
  // 0 marks a variant that failed to link; it stays in the list so that it is neither tried nor
  // logged again.
  GLuint id = 0;
  // GL ignores an upload to location -1, so the shared code can set a uniform without asking
  // whether this variant has it.
  GLint model = -1, viewProj = -1, normalMatrix = -1, flipV = -1, color = -1, emissive = -1;
  GLint cameraPos = -1, ambient = -1, fogMode = -1, fogColor = -1, fogParams = -1;
  GLint lightPos = -1, lightDir = -1, lightColor = -1, lightParams = -1, exposure = -1;
  GLint sunShadowMatrix = -1, sunShadowOffset = -1;
  GLint lampShadowMatrix = -1, lampShadowPos = -1, lampShadowOffset = -1;
  GLint movingShadowMatrix = -1, movingLampPos = -1, movingLampColor = -1, movingLampParams = -1, movingLampDir = -1;
  GLint specular = -1, sunColor = -1, sunWay = -1;
  gl::ShaderKey key;
  int lights = 0;                 // light slots
  // Whether uFogColor now holds black for additive draws instead of the frame's colour; Apply
  // uploads the colour again when a draw wants the other one.
  bool fogBlack = false;
  // Starts at 0 while frameSerial_ starts at 1, so a newly linked program gets the frame's
  // uniforms on its first draw.
  uint32_t frame = 0;             // the frame whose uniforms it holds
  std::array<int, kMaxLights> lit{};  // the frame lights in its slots (-1: none)
};

// A roughness of 0..1 as the shader's highlight: Blinn-Phong's exponent (over 8) and a
// strength that keeps a sharp highlight's energy about that of a broad one. The default roughness
// gives the exponent 20 and the strength 0.08.
// From this roughness on, baked light gives no highlight: the broad, faint sheen it would give is
// not worth its work on every pixel of the lawn and the walls.
constexpr float kMatte = 0.75f;

// The exponent is 2 / r^4 - 2, held to 2..1024. A roughness of 1 gives 0, raised to 2, with a
// strength of about 0.029; 0.05 hits the upper limit of 1024, with a strength of about 2.97. The
// lower clamp on roughness also keeps the division away from zero.
Vec2 SpecularOf(float roughness) {
  const float r = std::clamp(roughness, 0.05f, 1.0f);
  const float exponent = std::clamp(2 / (r * r * r * r) - 2, 2.0f, 1024.0f);
  return {exponent / 8, 0.023f * (exponent + 8) / 8};
}

// A light's reach and cone as the shader takes them: 1 / range squared (0 for the sun), the cosines
// of the cone's inner and outer half angles (a point light's cone takes every direction).
Vec3 LampParams(const LightData& l) {
  // A range of 10 gives 0.01. No cosine is below -1, so with -2 and -3 as a point light's limits
  // each direction lies inside the inner cone.
  const float invRange2 = l.kind == LightKind::Directional ? 0 : 1 / (l.range * l.range);
  return l.kind == LightKind::Spot ? Vec3(invRange2, l.cosInner, l.cosOuter) : Vec3(invRange2, -2, -3);
}

// Handles are GL names: vertex arrays for meshes, framebuffers for targets and shadow maps.
// SetFrame merely stores the frame; each draw goes through Apply, which picks a shader variant,
// brings its uniforms up to date and sets the GL state. Programs keep their uniforms between uses,
// so the serial and the light list in GLProgram tell what is stale. The context has to be current
// for calls that reach GL, the destructor's included.
class GLRenderer final : public Renderer {
 public:
  // Makes no GL call. Init has to succeed before the renderer is used, as the entry points are
  // null until then.
  GLRenderer(SDL_Window* window, bool es) : window_(window), es_(es) {}
  ~GLRenderer() override;
  bool Init(std::string* error);

  std::string Describe() const override;
  bool IsES() const override { return es_; }
  GpuHandle CreateMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices) override;
  void DestroyMesh(GpuHandle mesh) override;
  GpuHandle CreateTexture(int width, int height, const uint8_t* pixels, bool smooth, bool repeat,
                          TextureFormat format) override;
  void UpdateTexture(GpuHandle texture, int width, int height, const uint8_t* pixels, TextureFormat format) override;
  void DestroyTexture(GpuHandle texture) override;
  void GenerateMipmaps(GpuHandle texture) override;
  GpuHandle CreateTarget(int width, int height, int depthBits) override;
  GpuHandle TargetTexture(GpuHandle target) const override;
  void DestroyTarget(GpuHandle target) override;
  GpuHandle CreateShadowMap(int size) override;
  void DestroyShadowMap(GpuHandle map) override;
  void BeginShadowPass(GpuHandle map, const Mat4& viewProjection) override;
  void DrawShadowCaster(GpuHandle mesh, const Mat4& model, uint32_t firstIndex, uint32_t indexCount) override;
  void BeginPass(GpuHandle target, std::optional<Color> clearColor, bool clearDepth) override;
  void BeginDepthPrepass(const Mat4& viewProjection) override;
  void DrawDepth(GpuHandle mesh, const Mat4& model, bool cull, uint32_t firstIndex, uint32_t indexCount) override;
  void EndDepthPrepass() override;
  void SetFrame(const FrameUniforms& frame) override;
  void SetScissor(std::optional<IRect> rect) override;
  void Draw(GpuHandle mesh, const DrawParams& params) override;
  void DrawStream(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                  const DrawParams& params) override;
  std::optional<Image> ReadPixels(GpuHandle target, IRect rect) override;
  Vec2 ScreenSize() const override;
  void Present() override {
    // An offscreen surface's swap does not hand the frame to the driver; without this a deferred
    // software renderer keeps every frame's commands and buffers. A real display needs no wait.
    if (offscreen_) gl_.Finish();
    else gl_.Flush();
    SDL_GL_SwapWindow(window_);
    // Makes the next DrawStream take fresh buffer storage, leaving the driver to keep the finished
    // frame's data as long as it needs it.
    streamFrameStart_ = true;
  }
  void UseWindow(SDL_Window* window) override { window_ = window; }

 private:
  GLuint Compile(GLenum kind, const std::string& defines, const char* source);
  GLuint DepthProgram();
  GLuint LinkSources(const std::string& defines, const char* vertex, const char* fragment, std::string* error);
  bool Link(const gl::ShaderKey& key, GLProgram* program, std::string* error);
  GLProgram* Program(const gl::ShaderKey& key);
  GLProgram& ProgramFor(const DrawParams& params, std::array<int, kMaxLights>* lights);
  GLuint ShadowTexture(GpuHandle map) const;
  void BindShadowMaps(const GLProgram& program);
  void SetFrameOn(GLProgram& program);
  void UploadLights(GLProgram& program, const std::array<int, kMaxLights>& lights);
  void SetupVertexLayout();
  void Apply(const DrawParams& params, GLsizei indexCount);
  void SetCull(bool cull, const Mat4& model);
  int PassHeight() const;

  SDL_Window* window_;
  bool es_;
  gl::Api gl_;
  // Made on first use: a screen without lit meshes never waits for them. Stable addresses.
  std::vector<std::unique_ptr<GLProgram>> programs_;
  // Set at the first lit variant that fails to link; from then on ProgramFor gives every lit draw
  // an unlit program.
  bool litBroken_ = false;
  GLuint depthProgram_ = 0;
  // Remembers a failed link so that later passes do not try and log it again.
  bool depthBroken_ = false;
  GLint depthModel_ = -1, depthViewProj_ = -1;
  std::unordered_map<GpuHandle, GLShadowMap> shadowMaps_;
  // Has to follow every UseProgram: Apply skips the switch when it matches, and the depth draws do
  // nothing unless it names the depth program.
  GLuint current_ = 0;  // the program in use
  GLuint white_ = 0;
  // The driver name is null while SDL's video is not initialised, hence the check before the
  // comparison.
  bool offscreen_ = SDL_GetCurrentVideoDriver() && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  GLMesh stream_;
  // Streamed 2D geometry goes into one buffer pair per frame at growing offsets, instead of new
  // storage for every draw, which a deferred software renderer keeps until the frame is drawn.
  size_t streamVertexCap_ = 0, streamIndexCap_ = 0;
  // Bytes already filled in each stream buffer, where the next DrawStream appends.
  size_t streamVertexUsed_ = 0, streamIndexUsed_ = 0;
  bool streamFrameStart_ = true;
  // Scratch space for DrawStream's shifted indices, a member so that its memory is reused from
  // draw to draw.
  std::vector<uint32_t> rebased_;
  std::unordered_map<GpuHandle, GLMesh> meshes_;
  std::unordered_map<GpuHandle, GLTarget> targets_;
  // The framebuffer being drawn to: 0 for the screen, else a target or, in a shadow pass, a map.
  // Code that binds another framebuffer for a moment binds this one again afterwards.
  GpuHandle pass_ = 0;
  FrameUniforms frame_;
  // Goes up with each SetFrame; a program whose frame differs holds old uniforms.
  uint32_t frameSerial_ = 1;
};

// After an Init that failed to load the entry points, the maps and the program list are empty and
// the names tested below are 0, so no null pointer is called.
GLRenderer::~GLRenderer() {
  for (auto& [h, m] : meshes_) {
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ibo);
    gl_.DeleteVertexArrays(1, &m.vao);
  }
  for (auto& [h, t] : targets_) {
    gl_.DeleteTextures(1, &t.texture);
    // The name is 0 for a target without depth, which GL ignores.
    gl_.DeleteRenderbuffers(1, &t.depth);
    GLuint fbo = h;
    gl_.DeleteFramebuffers(1, &fbo);
  }
  if (stream_.vao) {
    gl_.DeleteBuffers(1, &stream_.vbo);
    gl_.DeleteBuffers(1, &stream_.ibo);
    gl_.DeleteVertexArrays(1, &stream_.vao);
  }
  for (auto& [h, m] : shadowMaps_) {
    gl_.DeleteTextures(1, &m.texture);
    GLuint fbo = h;
    gl_.DeleteFramebuffers(1, &fbo);
  }
  if (white_) gl_.DeleteTextures(1, &white_);
  for (const auto& p : programs_)
    if (p->id) gl_.DeleteProgram(p->id);
  if (depthProgram_) gl_.DeleteProgram(depthProgram_);
}

// The #version line has to come first in a shader, so it is passed as its own string ahead of the
// defines and the source. A failed compile is not noticed here; LinkSources finds it through the
// link.
GLuint GLRenderer::Compile(GLenum kind, const std::string& defines, const char* source) {
  const char* version = es_ ? "#version 300 es\n" : "#version 330 core\n";
  const char* parts[] = {version, defines.c_str(), source};
  GLuint shader = gl_.CreateShader(kind);
  gl_.ShaderSource(shader, 3, parts, nullptr);
  gl_.CompileShader(shader);
  return shader;
}

// The program of one vertex and one fragment source with the defines; 0 with *error set. Only the
// link's status is asked for: each question waits for the driver (in a browser, for its GPU process
// to work through everything queued before it), and a shader that does not compile fails the link.
GLuint GLRenderer::LinkSources(const std::string& defines, const char* vertex, const char* fragment, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment);
  GLuint id = gl_.CreateProgram();
  gl_.AttachShader(id, vs);
  gl_.AttachShader(id, fs);
  gl_.LinkProgram(id);
  GLint ok = 0;
  gl_.GetProgramiv(id, GL_LINK_STATUS, &ok);
  // Only now are the shaders asked about, since waiting no longer matters. The first stage that
  // did not compile supplies the message.
  if (!ok) {
    char log[2048] = {};
    *error = "shader link: ";
    for (const auto& [shader, name] : {std::pair{vs, "vertex"}, std::pair{fs, "fragment"}}) {
      GLint compiled = 0;
      gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
      if (compiled) continue;
      gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
      *error = std::string(name) + " shader: " + log;
      break;
    }
    // Unchanged text means both stages compiled, so the fault is between them and the program's
    // own log explains it.
    if (*error == "shader link: ") {
      gl_.GetProgramInfoLog(id, sizeof log, nullptr, log);
      *error += log;
    }
    gl_.DeleteProgram(id);
    id = 0;
  } else {
    // Detached, the shaders' compiled form is freed now; the linked program is all the driver needs.
    gl_.DetachShader(id, vs);
    gl_.DetachShader(id, fs);
  }
  // A shader still attached to a program is only marked for deletion; both paths above have
  // detached them or deleted the program, so they go now.
  gl_.DeleteShader(vs);
  gl_.DeleteShader(fs);
  return id;
}

// On success the program is left in use and current_ says so. On failure the program's id stays 0
// and the variant's description is put before the error.
bool GLRenderer::Link(const gl::ShaderKey& key, GLProgram* program, std::string* error) {
  const GLuint id = LinkSources(gl::Defines(key), gl::kVertexShader, gl::kFragmentShader, error);
  if (!id) {
    *error = gl::Describe(key) + " " + *error;
    return false;
  }
  program->id = id;
  // Yields -1 for a uniform that this variant lacks or that its compiler dropped.
  auto u = [&](const char* name) { return gl_.GetUniformLocation(id, name); };
  GLProgram& p = *program;
  p.key = key;
  p.lights = key.lit ? key.lights : 0;
  p.lit.fill(-2);  // nothing uploaded yet
  p.model = u("uModel");
  p.viewProj = u("uViewProj");
  p.normalMatrix = u("uNormalMatrix");
  p.flipV = u("uFlipV");
  p.color = u("uColor");
  p.emissive = u("uEmissive");
  p.cameraPos = u("uCameraPos");
  p.ambient = u("uAmbient");
  p.fogMode = u("uFogMode");
  p.fogColor = u("uFogColor");
  p.fogParams = u("uFogParams");
  p.lightPos = u("uLightPos");
  p.lightDir = u("uLightDir");
  p.lightColor = u("uLightColor");
  p.lightParams = u("uLightParams");
  p.exposure = u("uExposure");
  p.sunShadowMatrix = u("uSunShadowMatrix");
  p.sunShadowOffset = u("uSunShadowOffset");
  p.lampShadowMatrix = u("uLampShadowMatrix");
  p.lampShadowPos = u("uLampShadowPos");
  p.lampShadowOffset = u("uLampShadowOffset");
  p.movingShadowMatrix = u("uMovingShadowMatrix");
  p.movingLampPos = u("uMovingLampPos");
  p.movingLampColor = u("uMovingLampColor");
  p.movingLampParams = u("uMovingLampParams");
  p.movingLampDir = u("uMovingLampDir");
  p.specular = u("uSpecular");
  p.sunColor = u("uSunColor");
  p.sunWay = u("uSunWay");
  gl_.UseProgram(id);
  current_ = id;
  // Fixed texture units: 0 the picture, 1 the normal map, 2 to 4 the shadow maps. Apply and
  // BindShadowMaps bind to the same numbers. They are set once because a program keeps its
  // uniforms, and need the program in use, as Uniform1i acts on that one.
  gl_.Uniform1i(u("uTexture"), 0);
  gl_.Uniform1i(u("uNormalMap"), 1);
  gl_.Uniform1i(u("uSunShadowMap"), 2);
  gl_.Uniform1i(u("uLampShadowMap"), 3);
  gl_.Uniform1i(u("uMovingShadowMap"), 4);
  return true;
}

// The program of a key, linked on first use; null if it cannot be linked (logged once).
GLProgram* GLRenderer::Program(const gl::ShaderKey& key) {
  // A variant that failed before is found here too and gives null without another attempt.
  for (const auto& p : programs_)
    if (p->key == key) return p->id ? p.get() : nullptr;
  auto program = std::make_unique<GLProgram>();
  std::string error;
  if (!Link(key, program.get(), &error)) {
    Log::Error("GL renderer: " + error + (key.lit ? "; lit meshes are drawn unlit" : ""));
    // Link stores the key only after success; without it here the search above would miss this
    // entry and link the variant again on each draw.
    program->key = key;
    program->id = 0;
  } else {
    Log::Debug("GL renderer: linked " + gl::Describe(key));
  }
  programs_.push_back(std::move(program));
  return programs_.back()->id ? programs_.back().get() : nullptr;
}

// Has to run once, before any other operation. The order matters: loading comes first because
// everything after it calls through gl_, and the error check comes last to cover the whole set-up.
bool GLRenderer::Init(std::string* error) {
  if (!gl_.Load(error)) {
    *error = "missing GL entry point " + *error;
    return false;
  }
  // One program proves the context can run the renderer; the others link on first use, so the
  // first screen waits only for what it draws.
  auto program = std::make_unique<GLProgram>();
  if (!Link({.lit = false, .fog = false}, program.get(), error)) return false;
  // Has to stay first in the list: ProgramFor falls back on programs_[0] without checking it.
  programs_.push_back(std::move(program));
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = CreateTexture(1, 1, white, false, true, TextureFormat::RGBA8);

  gl_.GenVertexArrays(1, &stream_.vao);
  gl_.GenBuffers(1, &stream_.vbo);
  gl_.GenBuffers(1, &stream_.ibo);
  // While this vertex array is bound it records the index buffer and the attribute layout, so
  // DrawStream later gets both by binding it. It is unbound afterwards so that no other index
  // buffer binding changes it.
  gl_.BindVertexArray(stream_.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_.ibo);
  SetupVertexLayout();
  gl_.BindVertexArray(0);

  // After a depth prepass the visible surface meets its own depth again; GL's default, less, would
  // reject it.
  gl_.DepthFunc(GL_LEQUAL);
  // One-byte rows need not be multiples of four. With GL's default alignment of 4, a Coverage8 row
  // of 5 pixels would be read as 8 bytes and the picture would shear.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  // The comma expression sets the message and yields false when an error is pending.
  return gl_.GetError() == GL_NO_ERROR || (*error = "GL error during set-up", false);
}

std::string GLRenderer::Describe() const {
  auto str = [this](GLenum name) {
    // GetString may return null, from which a std::string must not be built.
    const GLubyte* s = gl_.GetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

// Needs the vertex array and the vertex buffer bound: each pointer call records the buffer bound
// at that moment. The numbers 0 to 5 are the attribute locations the shaders have to use, and a
// change to Vertex has to be matched here.
void GLRenderer::SetupVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  gl_.EnableVertexAttribArray(3);
  gl_.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gl_.EnableVertexAttribArray(4);
  gl_.VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, light)));
  gl_.EnableVertexAttribArray(5);
  // Normalised signed bytes: the shader reads 127 as 1, -127 as -1 and 64 as about 0.5.
  gl_.VertexAttribPointer(5, 4, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, lightWay)));
}

GpuHandle GLRenderer::CreateMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
  GLMesh m;
  gl_.GenVertexArrays(1, &m.vao);
  gl_.GenBuffers(1, &m.vbo);
  gl_.GenBuffers(1, &m.ibo);
  gl_.BindVertexArray(m.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  // Bound while the vertex array is, which makes it part of the mesh; unbinding the vertex array
  // afterwards keeps it there.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
  SetupVertexLayout();
  gl_.BindVertexArray(0);
  m.count = static_cast<GLsizei>(indices.size());
  // GL never hands out 0 as a name, so the vertex array's name can serve as the handle with 0 left
  // for none.
  meshes_[m.vao] = m;
  return m.vao;
}

// Unknown handles, 0 among them, are ignored. Buffers and vertex array go together, since the map
// entry is the sole record of their names.
void GLRenderer::DestroyMesh(GpuHandle mesh) {
  auto it = meshes_.find(mesh);
  if (it == meshes_.end()) return;
  gl_.DeleteBuffers(1, &it->second.vbo);
  gl_.DeleteBuffers(1, &it->second.ibo);
  gl_.DeleteVertexArrays(1, &it->second.vao);
  meshes_.erase(it);
}

GpuHandle GLRenderer::CreateTexture(int width, int height, const uint8_t* pixels, bool smooth, bool repeat,
                                    TextureFormat format) {
  GLuint t = 0;
  gl_.GenTextures(1, &t);
  // Leaves the texture bound, which the parameter calls below rely on.
  UpdateTexture(t, width, height, pixels, format);
  if (format == TextureFormat::Coverage8 && kTextureSwizzle) {
    // The one channel is alpha; colour reads as white, as it did in a white RGBA atlas.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // Has to be set even for the plainest texture: GL's default minifying filter reads smaller
  // levels, and without them the texture would count as incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

// Gives level 0 new storage, so the size may differ from before; null pixels reserve it unfilled,
// as CreateTarget wants. Filters, wrapping and swizzles stay as they were. Smaller levels are not
// rebuilt, so a mipmapped texture needs GenerateMipmaps again.
void GLRenderer::UpdateTexture(GpuHandle texture, int width, int height, const uint8_t* pixels, TextureFormat format) {
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  if (format == TextureFormat::Coverage8 && kTextureSwizzle) {
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  } else if (format == TextureFormat::Coverage8) {
    // Without swizzles the coverage becomes the alpha of a white RGBA texture.
    std::vector<uint8_t> rgba(pixels ? static_cast<size_t>(width) * height * 4 : 0, 255);
    // Colour stays at the 255 the vector was filled with: a coverage of 200 becomes 255, 255, 255,
    // 200.
    for (size_t i = 0; i < rgba.size() / 4; ++i) rgba[4 * i + 3] = pixels[i];
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels ? rgba.data() : nullptr);
  } else
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void GLRenderer::GenerateMipmaps(GpuHandle texture) {
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  // The nearest level, filtered: half the texel reads of blending two levels, which a software
  // rasteriser pays for on every pixel of every wall and lawn.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

// Textures have no table here; GL itself ignores 0 and names it does not know.
void GLRenderer::DestroyTexture(GpuHandle texture) {
  GLuint t = texture;
  gl_.DeleteTextures(1, &t);
}

GpuHandle GLRenderer::CreateTarget(int width, int height, int depthBits) {
  GLTarget t{.width = width, .height = height};
  // Clamped rather than repeated, so that filtering at the border does not blend in the opposite
  // edge.
  t.texture = CreateTexture(width, height, nullptr, true, false, TextureFormat::RGBA8);
  GLuint fbo = 0;
  gl_.GenFramebuffers(1, &fbo);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  if (depthBits > 0) {
    gl_.GenRenderbuffers(1, &t.depth);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // 24 asks for 24 bits; 16 and any smaller count above 0 get 16.
    gl_.RenderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                            height);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A target may be made in the middle of a pass; without this the draws after it would land in
  // the new one.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, pass_);
  // Entered before the check so that DestroyTarget can find the pieces of an incomplete target and
  // free them.
  targets_[fbo] = t;
  if (!complete) {
    Log::Error("render target " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
    DestroyTarget(fbo);
    return 0;
  }
  return fbo;
}

GpuHandle GLRenderer::TargetTexture(GpuHandle target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? 0 : it->second.texture;
}

void GLRenderer::DestroyTarget(GpuHandle target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  gl_.DeleteTextures(1, &it->second.texture);
  if (it->second.depth) gl_.DeleteRenderbuffers(1, &it->second.depth);
  GLuint fbo = target;
  gl_.DeleteFramebuffers(1, &fbo);
  targets_.erase(it);
  // Destroying the target being drawn to sends drawing back to the screen. The viewport keeps the
  // old size until the next BeginPass.
  if (pass_ == target) {
    pass_ = 0;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

GpuHandle GLRenderer::CreateShadowMap(int size) {
  GLShadowMap m{.size = size};
  gl_.GenTextures(1, &m.texture);
  gl_.BindTexture(GL_TEXTURE_2D, m.texture);
  // 16 bits: half the memory to clear, draw and read, and steps far finer than the offset along the
  // normal that keeps a surface from shadowing itself (the sun's box is under 100 m deep).
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Compared, not read: linear filtering then blends four comparisons, which softens the edges.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of comparing a reference depth with the stored one: 1 where the
  // reference is no farther, so the point is lit.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLuint fbo = 0;
  gl_.GenFramebuffers(1, &fbo);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.texture, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, and GL 3.3 calls a framebuffer incomplete when its draw or read
  // buffer names an empty one.
  gl_.DrawBuffers(1, &none);
  gl_.ReadBuffer(GL_NONE);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, pass_);
  // In the table before the check, so that DestroyShadowMap can free an incomplete map.
  shadowMaps_[fbo] = m;
  if (!complete) {
    Log::Error("shadow map " + std::to_string(size) + "x" + std::to_string(size) + " is incomplete");
    DestroyShadowMap(fbo);
    return 0;
  }
  return fbo;
}

void GLRenderer::DestroyShadowMap(GpuHandle map) {
  auto it = shadowMaps_.find(map);
  if (it == shadowMaps_.end()) return;
  gl_.DeleteTextures(1, &it->second.texture);
  GLuint fbo = map;
  gl_.DeleteFramebuffers(1, &fbo);
  shadowMaps_.erase(it);
  if (pass_ == map) {
    pass_ = 0;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

GLuint GLRenderer::ShadowTexture(GpuHandle map) const {
  auto it = shadowMaps_.find(map);
  return it == shadowMaps_.end() ? 0 : it->second.texture;
}

// The depth-only program, linked with the first shadow pass; 0 if it cannot be (logged once).
GLuint GLRenderer::DepthProgram() {
  // Serves shadow passes and the depth prepass alike. After a failure it returns the 0 still held,
  // without another attempt.
  if (depthProgram_ || depthBroken_) return depthProgram_;
  std::string error;
  depthProgram_ = LinkSources("", gl::kDepthVertexShader, gl::kDepthFragmentShader, &error);
  if (!depthProgram_) {
    depthBroken_ = true;
    Log::Error("GL renderer: depth " + error + "; nothing casts shadows");
    return 0;
  }
  depthModel_ = gl_.GetUniformLocation(depthProgram_, "uModel");
  depthViewProj_ = gl_.GetUniformLocation(depthProgram_, "uViewProj");
  return depthProgram_;
}

// Sets up the state shared by all casters; DrawShadowCaster then adds a model matrix and a draw.
// The polygon offset and the viewport stay as set here until BeginPass, which has to come before
// colour is drawn again.
void GLRenderer::BeginShadowPass(GpuHandle map, const Mat4& viewProjection) {
  auto it = shadowMaps_.find(map);
  if (it == shadowMaps_.end() || !DepthProgram()) return;
  pass_ = map;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, map);
  gl_.Viewport(0, 0, it->second.size, it->second.size);
  // Clearing obeys the scissor and the depth mask, so both are set before the Clear; an old clip
  // rectangle or a draw without depth writes would otherwise leave part or all of the old map in
  // place.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  // Both faces cast, so open meshes do too; the slope-scaled offset and the receivers' offset
  // along their normals keep lit faces from shadowing themselves.
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(1.5f, 2.0f);
  gl_.UseProgram(depthProgram_);
  current_ = depthProgram_;
  gl_.UniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void GLRenderer::DrawShadowCaster(GpuHandle mesh, const Mat4& model, uint32_t firstIndex, uint32_t indexCount) {
  auto it = meshes_.find(mesh);
  // Without a linked depth program its id is 0, which differs from the program in use since Init,
  // so casters are dropped instead of being drawn with a colour shader.
  if (it == meshes_.end() || current_ != depthProgram_) return;
  const auto [first, count] = IndexRun(it->second, firstIndex, indexCount);
  if (count == 0) return;
  gl_.UniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(model));
  gl_.BindVertexArray(it->second.vao);
  // With an index buffer bound, the pointer argument is an offset in bytes: a first index of 30
  // starts at byte 120.
  gl_.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  gl_.BindVertexArray(0);
  stats_.shadowDraws += 1;
  stats_.shadowTriangles += count / 3;
}

void GLRenderer::BeginDepthPrepass(const Mat4& viewProjection) {
  if (!DepthProgram()) return;  // logged; the colour draws then test against what they draw
  // Colour writes stay off until EndDepthPrepass, which therefore has to follow before the colour
  // draws. The target's depth is not cleared here; BeginPass does that, and it also turns off the
  // polygon offset, which would make these depths differ from the colour draws'.
  gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.UseProgram(depthProgram_);
  current_ = depthProgram_;
  gl_.UniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void GLRenderer::DrawDepth(GpuHandle mesh, const Mat4& model, bool cull, uint32_t firstIndex, uint32_t indexCount) {
  auto it = meshes_.find(mesh);
  if (it == meshes_.end() || !depthProgram_ || current_ != depthProgram_) return;
  const auto [first, count] = IndexRun(it->second, firstIndex, indexCount);
  if (count == 0) return;
  // Has to cull as the colour draw will. Depth from a face the colour draw skips would hide what
  // lies behind it and leave a hole.
  SetCull(cull, model);
  gl_.UniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(model));
  gl_.BindVertexArray(it->second.vao);
  gl_.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  gl_.BindVertexArray(0);
  stats_.depthDraws += 1;
}

// Does no harm after a BeginDepthPrepass that gave up early. The depth program stays in use; the
// next Apply sees that in current_ and switches.
void GLRenderer::EndDepthPrepass() { gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); }

Vec2 GLRenderer::ScreenSize() const {
  int w = 0, h = 0;
  // Drawable pixels rather than window units; the two differ on high-density displays.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

// The height SetScissor flips against; a pass_ that is not a target counts as the screen.
int GLRenderer::PassHeight() const {
  auto it = targets_.find(pass_);
  return it == targets_.end() ? static_cast<int>(ScreenSize().y) : it->second.height;
}

void GLRenderer::BeginPass(GpuHandle target, std::optional<Color> clearColor, bool clearDepth) {
  auto it = targets_.find(target);
  // An unknown handle falls back to the screen. So pass_ is nonzero below only when the lookup
  // succeeded, and the iterator is read in that case alone.
  pass_ = it == targets_.end() ? 0 : target;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, pass_);
  const Vec2 size = pass_ ? Vec2(it->second.width, it->second.height) : ScreenSize();
  gl_.Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  // A clip left by the last pass would limit the clear to its rectangle.
  gl_.Disable(GL_SCISSOR_TEST);
  // Left on by BeginShadowPass; it would push this pass's surfaces back in depth.
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  GLbitfield mask = 0;
  if (clearColor) {
    gl_.ClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (clearDepth) {
    // The last draw may have turned depth writes off, and a depth clear does nothing while they
    // are off.
    gl_.DepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask) gl_.Clear(mask);
}

// Copies the frame and uploads nothing; each program takes it at its next draw through the changed
// serial. Variants not used in the frame cost nothing.
void GLRenderer::SetFrame(const FrameUniforms& f) {
  frame_ = f;
  // Later loops and index checks trust this count to stay within the lights array.
  frame_.lightCount = std::clamp(f.lightCount, 0, kMaxFrameLights);
  ++frameSerial_;
}

// Needs p in use, since uniform calls act on that program, and p chosen by ProgramFor for the
// present frame: the lamp and moving shadow parts index the lights without checking, because
// ProgramFor did.
void GLRenderer::SetFrameOn(GLProgram& p) {
  const FrameUniforms& f = frame_;
  const Mat4 viewProj = f.projection * f.view;
  gl_.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  gl_.Uniform3fv(p.cameraPos, 1, glm::value_ptr(f.cameraPosition));
  gl_.Uniform3fv(p.ambient, 1, glm::value_ptr(f.ambient));
  gl_.Uniform1i(p.fogMode, static_cast<int>(f.fogMode));
  gl_.Uniform3fv(p.fogColor, 1, glm::value_ptr(f.fogColor));
  // The frame's own fog colour has just gone up, whatever an additive draw left there before.
  p.fogBlack = false;
  const Vec3 fog{f.fogStart, f.fogEnd, f.fogDensity};
  gl_.Uniform3fv(p.fogParams, 1, glm::value_ptr(fog));
  gl_.Uniform1f(p.exposure, f.exposure);
  if (p.key.lit && p.key.baked) {
    // With no baked sun the colour is black, so it adds nothing, and the way is plain up instead
    // of the direction of a light that does not exist.
    const bool has = f.bakedSun >= 0 && f.bakedSun < f.lightCount;
    const Vec3 sun = has ? f.lights[f.bakedSun].color : Vec3(0);
    // Negated: the light's direction is the way it shines, this is the way from a point towards
    // it.
    const Vec3 way = has ? -Normalized(f.lights[f.bakedSun].direction) : Vec3(0, 1, 0);
    gl_.Uniform3fv(p.sunColor, 1, glm::value_ptr(sun));
    gl_.Uniform3fv(p.sunWay, 1, glm::value_ptr(way));
  }
  if (p.key.lit && p.key.sunShadow) {
    const ShadowData& sun = f.sunShadow;
    gl_.UniformMatrix4fv(p.sunShadowMatrix, 1, GL_FALSE, glm::value_ptr(sun.viewProjection));
    // A texel and a half off the surface clears the map's own steps on a slope.
    gl_.Uniform1f(p.sunShadowOffset, sun.texel * 1.5f);
  }
  if (p.key.lit && p.key.lampSlot >= 0) {
    const ShadowData& lamp = f.lampShadow;
    gl_.UniformMatrix4fv(p.lampShadowMatrix, 1, GL_FALSE, glm::value_ptr(lamp.viewProjection));
    gl_.Uniform3fv(p.lampShadowPos, 1, glm::value_ptr(f.lights[lamp.light].position));
    gl_.Uniform1f(p.lampShadowOffset, lamp.texel * 1.5f);
  }
  if (p.key.lit && p.key.movingShadow) {
    const ShadowData& moving = f.movingShadow;
    const LightData& l = f.lights[moving.light];
    gl_.UniformMatrix4fv(p.movingShadowMatrix, 1, GL_FALSE, glm::value_ptr(moving.viewProjection));
    // The offset along the normal rides in w, which saves a uniform.
    const Vec4 pos(l.position, moving.texel * 1.5f);
    gl_.Uniform4fv(p.movingLampPos, 1, glm::value_ptr(pos));
    gl_.Uniform3fv(p.movingLampColor, 1, glm::value_ptr(l.color));
    const Vec3 params = LampParams(l), dir = Normalized(l.direction);
    gl_.Uniform3fv(p.movingLampParams, 1, glm::value_ptr(params));
    gl_.Uniform3fv(p.movingLampDir, 1, glm::value_ptr(dir));
  }
  // The same light numbers may now stand for other lights. -2 matches neither a light nor an empty
  // slot's -1, so UploadLights runs at the next lit draw.
  p.lit.fill(-2);
  p.frame = frameSerial_;
}

void GLRenderer::BindShadowMaps(const GLProgram& p) {
  if (!p.key.lit || (!p.key.sunShadow && p.key.lampSlot < 0 && !p.key.movingShadow)) return;
  if (p.key.sunShadow) {
    gl_.ActiveTexture(GL_TEXTURE2);
    gl_.BindTexture(GL_TEXTURE_2D, ShadowTexture(frame_.sunShadow.map));
  }
  if (p.key.lampSlot >= 0) {
    gl_.ActiveTexture(GL_TEXTURE3);
    gl_.BindTexture(GL_TEXTURE_2D, ShadowTexture(frame_.lampShadow.map));
  }
  if (p.key.movingShadow) {
    gl_.ActiveTexture(GL_TEXTURE4);
    gl_.BindTexture(GL_TEXTURE_2D, ShadowTexture(frame_.movingShadow.map));
  }
  // Back to unit 0, because creating or updating a texture binds it to whichever unit is active
  // and would otherwise displace a shadow map.
  gl_.ActiveTexture(GL_TEXTURE0);
}

// The program for a draw and, for a lit one, the frame lights it evaluates: the first kMaxLights
// of the masked ones, the shadowed sun and lamp first, then directional ones, in the smallest
// variant with room for them.
GLProgram& GLRenderer::ProgramFor(const DrawParams& params, std::array<int, kMaxLights>* lights) {
  const bool fog = frame_.fogMode != FogMode::Off, textured = params.texture != 0;
  auto unlit = [&]() -> GLProgram& {
    // If this variant cannot be linked, the one from Init draws instead, without fog or tone
    // mapping.
    if (GLProgram* p = Program({.lit = false, .fog = fog, .toneMap = frame_.toneMap, .textured = textured})) return *p;
    return *programs_[0];  // linked at start
  };
  if (!params.lit || litBroken_) return unlit();
  // Marks all slots empty. Apply compares the whole array, so unused slots need a fixed value.
  lights->fill(-1);
  int n = 0;
  auto take = [&](int i) {
    // Adds a light and returns true only if it exists, the mask lets it through, a slot is left
    // and it is not in yet. The range test comes first, which keeps the shift within the mask's 32
    // bits.
    if (i < 0 || i >= frame_.lightCount || !((params.lightMask >> i) & 1u) || n >= kMaxLights) return false;
    for (int s = 0; s < n; ++s)
      if ((*lights)[static_cast<size_t>(s)] == i) return false;
    (*lights)[static_cast<size_t>(n++)] = i;
    return true;
  };
  gl::ShaderKey key{.surface = params.normalMap != 0, .baked = params.baked,
                    .shiny = params.baked && params.roughness < kMatte, .toneMap = frame_.toneMap,
                    .textured = textured};
  if (params.baked) {
    // The baked sun is in the vertices; its shadow, if it has one, applies there.
    key.sunShadow = frame_.sunShadow.map && frame_.sunShadow.light == frame_.bakedSun;
    // The lamp's index is checked here because SetFrameOn uses it to read the lights array.
    key.movingShadow = params.movingShadow && frame_.movingShadow.map && frame_.movingShadow.light >= 0 &&
                       frame_.movingShadow.light < frame_.lightCount;
  } else {
    // Nothing has been taken yet, so a shadowed sun lands in slot 0. If the mask leaves it out,
    // the draw gets no sun shadow either.
    key.sunShadow = frame_.sunShadow.map && take(frame_.sunShadow.light);
  }
  // The slot just filled, which is part of the variant's key: 1 behind a shadowed sun, 0 without
  // one.
  if (frame_.lampShadow.map && take(frame_.lampShadow.light)) key.lampSlot = n - 1;
  // The first pass takes directional lights, the second the rest, and take passes over those
  // already in. With light 0 a point, 1 directional, 2 a spot, no shadows and a full mask, the
  // slots hold 1, 0, 2.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < frame_.lightCount; ++i)
      if ((frame_.lights[i].kind == LightKind::Directional) == (pass == 0)) take(i);
  // Finds the first count that holds n lights. The loop has no end check, so kLightCounts has to
  // ascend and reach at least kMaxLights.
  size_t v = 0;
  while (gl::kLightCounts[v] < n) ++v;
  key.lights = gl::kLightCounts[v];
  if (GLProgram* p = Program(key)) return *p;
  litBroken_ = true;  // the unlit variant still draws every shape, flat
  return unlit();
}

void GLRenderer::UploadLights(GLProgram& p, const std::array<int, kMaxLights>& lights) {
  Vec4 pos[kMaxLights];
  Vec3 dir[kMaxLights], col[kMaxLights], par[kMaxLights];
  for (int s = 0; s < p.lights; ++s) {
    const int i = lights[static_cast<size_t>(s)];
    if (i < 0) {
      // An empty slot still runs in the shader, so it gets a black light with valid values that
      // adds nothing.
      pos[s] = {0, 1, 0, 0};
      dir[s] = {0, -1, 0};
      col[s] = {0, 0, 0};
      par[s] = {0, -2, -3};
      continue;
    }
    const LightData& l = frame_.lights[i];
    const Vec3 way = Normalized(l.direction);
    const bool directional = l.kind == LightKind::Directional;
    // The w tells the kinds apart: 0 with the way towards a directional light, 1 with a lamp's
    // position.
    pos[s] = directional ? Vec4(-way, 0) : Vec4(l.position, 1);
    dir[s] = way;
    col[s] = l.color;
    par[s] = LampParams(l);
  }
  // Noted before the early return, so a variant without slots is not sent here again by each draw.
  p.lit = lights;
  if (p.lights == 0) return;
  gl_.Uniform4fv(p.lightPos, p.lights, glm::value_ptr(pos[0]));
  gl_.Uniform3fv(p.lightDir, p.lights, glm::value_ptr(dir[0]));
  gl_.Uniform3fv(p.lightColor, p.lights, glm::value_ptr(col[0]));
  gl_.Uniform3fv(p.lightParams, p.lights, glm::value_ptr(par[0]));
}

void GLRenderer::SetScissor(std::optional<IRect> rect) {
  if (!rect) {
    gl_.Disable(GL_SCISSOR_TEST);
    return;
  }
  gl_.Enable(GL_SCISSOR_TEST);
  // GL counts rows from the bottom: in a pass 600 high, a rectangle at y 10 with height 100 starts
  // at 490. The height is that of the current pass, so call this after BeginPass, which also drops
  // the clip. Negative sizes become 0, as GL rejects them.
  gl_.Scissor(rect->x, PassHeight() - rect->y - rect->h, std::max(rect->w, 0), std::max(rect->h, 0));
}

// Readies everything for one draw call except the geometry. Blend, depth and cull state are set in
// full each time, so a draw does not inherit them from the one before.
void GLRenderer::Apply(const DrawParams& p, GLsizei indexCount) {
  std::array<int, kMaxLights> lights{};
  GLProgram& program = ProgramFor(p, &lights);
  if (current_ != program.id) {
    gl_.UseProgram(program.id);
    current_ = program.id;
  }
  // Has to come after UseProgram, since it uploads to the program in use, and before the light
  // check, since it resets the list compared there.
  if (program.frame != frameSerial_) SetFrameOn(program);
  const bool lit = program.key.lit;
  BindShadowMaps(program);
  if (lit && program.lit != lights) UploadLights(program, lights);
  gl_.UniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(p.model));
  if (lit) {
    // The inverse transpose keeps normals square to their surface under uneven scale: stretching x
    // by 2 multiplies a normal's x by 0.5.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(p.model)));
    gl_.UniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  }
  gl_.Uniform1i(program.flipV, p.flipV);
  // Reads four floats from r onward, and the emissive upload three, so Color has to keep r, g, b,
  // a together in that order.
  gl_.Uniform4fv(program.color, 1, &p.color.r);
  gl_.Uniform3fv(program.emissive, 1, &p.emissive.r);
  // Added light must fade to nothing in fog, not to the fog's colour.
  const bool wantBlack = p.blend == Blend::Additive;
  if (wantBlack != program.fogBlack) {
    const Vec3 c = wantBlack ? Vec3(0) : frame_.fogColor;
    gl_.Uniform3fv(program.fogColor, 1, glm::value_ptr(c));
    program.fogBlack = wantBlack;
  }
  // Without light slots or baked highlights the roughness has nothing to act on.
  if (lit && (program.lights > 0 || program.key.shiny)) {
    const Vec2 specular = SpecularOf(p.roughness);
    gl_.Uniform2fv(program.specular, 1, glm::value_ptr(specular));
  }
  if (program.key.surface) {
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, p.normalMap);
  }
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, p.texture ? p.texture : white_);

  if (p.blend == Blend::Opaque) {
    gl_.Disable(GL_BLEND);
  } else {
    gl_.Enable(GL_BLEND);
    // Colour blends by the source's alpha, while alpha itself adds up as coverage: 0.5 over 0.5
    // gives 0.75, where weighting it by itself would give 0.5. This matters for a target whose
    // texture is drawn later. Additive draws leave the destination's alpha alone.
    if (p.blend == Blend::Alpha) gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  }
  if (p.depthTest) gl_.Enable(GL_DEPTH_TEST);
  else gl_.Disable(GL_DEPTH_TEST);
  // With the depth test off GL writes no depth, whatever this mask says.
  gl_.DepthMask(p.depthWrite ? GL_TRUE : GL_FALSE);
  SetCull(p.cull, p.model);
  stats_.drawCalls += 1;
  stats_.triangles += indexCount / 3;
}

// A negative determinant means the model mirrors an odd number of axes: a scale of (-1, 1, 1)
// gives -1 and makes counter-clockwise the front. Shared with DrawDepth so that both passes drop
// the same faces.
void GLRenderer::SetCull(bool cull, const Mat4& model) {
  if (!cull) {
    gl_.Disable(GL_CULL_FACE);
    return;
  }
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // The view mirrors Z (the world faces +Z, GL looks down -Z), which turns windings round; a
  // mirroring model matrix turns them back.
  gl_.FrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
}

void GLRenderer::Draw(GpuHandle mesh, const DrawParams& params) {
  auto it = meshes_.find(mesh);
  // An unknown mesh or an empty run returns before Apply, so it neither changes state nor counts
  // in the stats.
  if (it == meshes_.end()) return;
  const auto [first, count] = IndexRun(it->second, params.firstIndex, params.indexCount);
  if (count == 0) return;
  Apply(params, count);
  gl_.BindVertexArray(it->second.vao);
  gl_.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  gl_.BindVertexArray(0);
}

void GLRenderer::DrawStream(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                            const DrawParams& params) {
  if (indices.empty()) return;
  Apply(params, static_cast<GLsizei>(indices.size()));
  gl_.BindVertexArray(stream_.vao);
  // The vertex array brings its index buffer along but not the GL_ARRAY_BUFFER binding, which the
  // uploads below write through.
  gl_.BindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
  const size_t vBytes = vertices.size_bytes(), iBytes = indices.size_bytes();
  // Either buffer running out renews both, which keeps their offsets starting together from 0.
  bool full = streamVertexUsed_ + vBytes > streamVertexCap_ || streamIndexUsed_ + iBytes > streamIndexCap_;
  if (streamFrameStart_ || full) {
    // Fresh storage once a frame (or when this frame outgrows it); the old one is released once drawn.
    streamVertexCap_ = std::max({streamVertexCap_, vBytes * 2, size_t{256} << 10});
    // Sizes never shrink and start at 256 KiB for vertices and 64 KiB for indices; twice the
    // draw's own bytes leaves room for another like it.
    streamIndexCap_ = std::max({streamIndexCap_, iBytes * 2, size_t{64} << 10});
    // Null data asks for new storage without filling it, so earlier draws keep reading the old
    // storage undisturbed.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertexCap_), nullptr, GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIndexCap_), nullptr, GL_STREAM_DRAW);
    streamVertexUsed_ = streamIndexUsed_ = 0;
    streamFrameStart_ = false;
  }
  // OpenGL ES 3.0 has no base-vertex draw, so the indices carry the offset.
  const auto base = static_cast<uint32_t>(streamVertexUsed_ / sizeof(Vertex));
  rebased_.assign(indices.begin(), indices.end());
  // If 12 vertices are already in the buffer, this draw's index 0 becomes 12. The division above
  // is exact because whole vertices are appended.
  for (uint32_t& i : rebased_) i += base;
  gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamVertexUsed_), static_cast<GLsizeiptr>(vBytes),
                    vertices.data());
  gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(streamIndexUsed_), static_cast<GLsizeiptr>(iBytes),
                    rebased_.data());
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(streamIndexUsed_));
  // Moved on after the draw, which needed the old index offset as its start.
  streamVertexUsed_ += vBytes;
  streamIndexUsed_ += iBytes;
  gl_.BindVertexArray(0);
}

// Rows come back from the top. A rectangle that is empty or reaches outside the target gives
// nullopt instead of being cut to fit.
std::optional<Image> GLRenderer::ReadPixels(GpuHandle target, IRect rect) {
  auto it = targets_.find(target);
  // The screen, 0, is not in the table, so a failed lookup counts as an error for other handles
  // alone.
  if (target != 0 && it == targets_.end()) return std::nullopt;
  const Vec2 size = target ? Vec2(it->second.width, it->second.height) : ScreenSize();
  if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > size.x || rect.y + rect.h > size.y)
    return std::nullopt;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
  Image img{rect.w, rect.h, std::vector<uint8_t>(static_cast<size_t>(rect.w) * rect.h * 4)};
  const int glY = static_cast<int>(size.y) - rect.y - rect.h;
  gl_.ReadPixels(rect.x, glY, rect.w, rect.h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // The read bound another framebuffer; the pass goes on where it was.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, pass_);
  // GL keeps an error until it is asked for, so one raised by an earlier call also makes this read
  // fail.
  if (gl_.GetError() != GL_NO_ERROR) return std::nullopt;
  // GL rows run from the bottom.
  const size_t row = static_cast<size_t>(rect.w) * 4;
  // Swaps each row with its mirror: of 5 rows, 0 with 4 and 1 with 3, while the middle one stays.
  for (int y = 0; y < rect.h / 2; ++y)
    std::swap_ranges(img.rgba.begin() + y * row, img.rgba.begin() + (y + 1) * row,
                     img.rgba.begin() + (rect.h - 1 - y) * row);
  return img;
}

}  // namespace

std::unique_ptr<Renderer> CreateGLRenderer(SDL_Window* window) {
  // GL calls need a current context, so the caller makes one current first; the renderer neither
  // creates nor owns it.
  if (!window || !SDL_GL_GetCurrentContext()) {
    Log::Error("GL renderer: no current GL context");
    return nullptr;
  }
  int profile = 0;
  // The context's profile decides which #version line the shaders get.
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  auto renderer = std::make_unique<GLRenderer>(window, profile == SDL_GL_CONTEXT_PROFILE_ES);
  std::string error;
  if (!renderer->Init(&error)) {
    Log::Error("GL renderer: " + error);
    // The half-made renderer is destroyed here, and Active(), which its constructor had pointed at
    // it, goes back to null.
    return nullptr;
  }
  return renderer;
}

}  // namespace hh
