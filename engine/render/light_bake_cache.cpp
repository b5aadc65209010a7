#include "engine/render/light_bake_cache.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/sealed_bytes.h"
#include "engine/platform/stable_hash.h"

#include <cstdio>
#include <cstring>

namespace hh {
namespace {

constexpr SealTag kTag = {'H', 'H', 'L', 'I', 'T', '0', '2', '\0'};
// Far above any house's bake (tens of megabytes): a larger file is not read at all.
constexpr size_t kMaxFileBytes = 512u << 20;

template <class T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads what was put, in order; any read past the end fails and leaves the reader failed.
struct Reader {
  std::string_view bytes;
  bool ok = true;
  bool Take(void* to, size_t n) {
    if (!ok || bytes.size() < n) return ok = false;
    std::memcpy(to, bytes.data(), n);
    bytes.remove_prefix(n);
    return true;
  }
  template <class T>
  bool Take(T* v) { return Take(v, sizeof *v); }
  uint64_t Left() const { return bytes.size(); }
};

}  // namespace

bool TakesBake(const StaticUnit& unit) { return unit.look.lit && unit.look.blend == Blend::Opaque; }

uint64_t LightBakeKey(std::span<const StaticUnit> units, std::span<const BakedLamp> lamps, const BakeSettings& s) {
  Hasher h;
  h.Bytes(kTag, sizeof kTag);
  // Counts as 64 bits everywhere, so that a 32-bit build keys a bake as a 64-bit one does.
  h.Value(static_cast<uint64_t>(sizeof(Vertex)));
  for (float f : {s.step, s.openStep, s.occlusion, s.occlusionReach, s.ambient.x, s.ambient.y, s.ambient.z,
                  s.sunDirection.x, s.sunDirection.y, s.sunDirection.z})
    h.Value(f);
  h.Value(static_cast<int32_t>(s.occlusionRays));
  h.Value(static_cast<uint64_t>(lamps.size()));
  for (const BakedLamp& l : lamps) {
    const LightData& d = l.light;
    h.Value(static_cast<int32_t>(d.kind));
    for (float f : {d.position.x, d.position.y, d.position.z, d.direction.x, d.direction.y, d.direction.z, d.color.x,
                    d.color.y, d.color.z, d.range, d.cosInner, d.cosOuter})
      h.Value(f);
    h.Value(static_cast<uint8_t>(l.shadows));
  }
  h.Value(static_cast<uint64_t>(units.size()));
  for (const StaticUnit& u : units) {
    // What decides whether the cell is baked and whether it shades the others.
    h.Value(static_cast<uint8_t>(u.look.lit));
    h.Value(static_cast<int32_t>(u.look.blend));
    for (float f : {u.look.emissive.r, u.look.emissive.g, u.look.emissive.b}) h.Value(f);
    const auto& v = u.mesh->Vertices();
    const auto& i = u.mesh->Indices();
    h.Value(static_cast<uint64_t>(v.size()));
    h.Bytes(v.data(), v.size() * sizeof(Vertex));
    h.Value(static_cast<uint64_t>(i.size()));
    h.Bytes(i.data(), i.size() * sizeof(uint32_t));
  }
  return h.value;
}

std::string LightBakeFileName(uint64_t key) {
  char text[40];
  std::snprintf(text, sizeof text, "lightbake-%016llx.bin", static_cast<unsigned long long>(key));
  return text;
}

std::string EncodeLightBake(uint64_t key, std::span<const StaticUnit> units) {
  std::string body;
  Put(body, static_cast<uint64_t>(units.size()));
  for (const StaticUnit& u : units) {
    Put(body, static_cast<uint8_t>(u.baked));
    if (!u.baked) continue;
    const auto& v = u.mesh->Vertices();
    const auto& i = u.mesh->Indices();
    Put(body, static_cast<uint64_t>(v.size()));
    Put(body, static_cast<uint64_t>(i.size()));
    body.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(Vertex));
    body.append(reinterpret_cast<const char*>(i.data()), i.size() * sizeof(uint32_t));
  }
  return Seal(kTag, key, body);
}

namespace {

// The baked meshes of the units that take a bake, read from a frame's contents (null for the
// others); false with *error set when they are not a whole bake of these units.
template <class In>
bool DecodeMeshes(In& in, const std::vector<StaticUnit>& units, std::vector<std::shared_ptr<Mesh>>* meshes,
                  std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  uint64_t count = 0;
  if (!in.Take(&count) || count != units.size()) return fail("made for another set of cells");
  meshes->assign(units.size(), nullptr);
  for (size_t k = 0; k < units.size(); ++k) {
    uint8_t baked = 0;
    if (!in.Take(&baked) || (baked != 0) != TakesBake(units[k])) return fail("made for another set of cells");
    if (!baked) continue;
    uint64_t nv = 0, ni = 0;
    if (!in.Take(&nv) || !in.Take(&ni) || nv > in.Left() / sizeof(Vertex) || ni > in.Left() / sizeof(uint32_t))
      return fail("cut short");
    std::vector<Vertex> vertices(nv);
    std::vector<uint32_t> indices(ni);
    if (!in.Take(vertices.data(), nv * sizeof(Vertex)) || !in.Take(indices.data(), ni * sizeof(uint32_t)))
      return fail("cut short");
    for (uint32_t i : indices)
      if (i >= nv) return fail("a triangle names a vertex it does not have");
    (*meshes)[k] = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
  }
  if (in.Left() != 0) return fail("longer than its cells");
  return true;
}

void TakeMeshes(std::vector<std::shared_ptr<Mesh>> meshes, std::vector<StaticUnit>* units) {
  for (size_t k = 0; k < units->size(); ++k) {
    if (!meshes[k]) continue;
    (*units)[k].mesh = std::move(meshes[k]);
    (*units)[k].baked = true;
  }
}

// SealedFileReader with the typed Take of Reader.
struct FileIn {
  SealedFileReader& file;
  bool Take(void* to, size_t n) { return file.Take(to, n); }
  template <class T>
  bool Take(T* v) { return Take(v, sizeof *v); }
  uint64_t Left() const { return file.Left(); }
};

}  // namespace

bool DecodeLightBake(std::string_view bytes, uint64_t key, std::vector<StaticUnit>* units, std::string* error) {
  const std::optional<std::string_view> body = Unseal(bytes, kTag, key, "light bake", error);
  if (!body) return false;
  Reader in{*body};
  std::vector<std::shared_ptr<Mesh>> meshes;
  if (!DecodeMeshes(in, *units, &meshes, error)) return false;
  TakeMeshes(std::move(meshes), units);
  return true;
}

// Straight from the file into the meshes: a level's bake is megabytes, not to be held twice.
bool ReadLightBake(const std::filesystem::path& file, uint64_t key, std::vector<StaticUnit>* units, std::string* error) {
  SealedFileReader reader;
  if (!reader.Open(file, kTag, key, "light bake", error)) return false;
  if (reader.Left() > kMaxFileBytes) {
    if (error) *error = file.string() + " holds more than " + std::to_string(kMaxFileBytes) + " bytes";
    return false;
  }
  FileIn in{reader};
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::string why;
  const bool decoded = DecodeMeshes(in, *units, &meshes, &why);
  // Damage is named before whatever the damaged bytes seemed to say.
  if (!reader.Finish(error)) return false;
  if (!decoded) {
    if (error) *error = why;
    return false;
  }
  TakeMeshes(std::move(meshes), units);
  return true;
}

bool WriteLightBake(const std::filesystem::path& file, uint64_t key, std::span<const StaticUnit> units,
                    std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string why;
  if (ec) why = "cannot create " + file.parent_path().string() + ": " + ec.message();
  else if (WriteFileAtomic(file, EncodeLightBake(key, units), why)) return true;
  if (error) *error = why;
  return false;
}

}  // namespace hh
