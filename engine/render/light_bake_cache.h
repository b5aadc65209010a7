// Light bakes kept between runs: the baked cells of a static set in a file named by a hash of what
// the bake was worked out from (every cell's geometry and look, the baked lamps, the settings and
// the vertex layout), so that a level's later starts read the file instead of baking again.
// A file that does not match (damaged, cut short, of another build or of other inputs) is refused
// with the reason; the caller then bakes and writes the file anew, whole.
#pragma once

#include "engine/render/light_bake.h"
#include "engine/render/static_batches.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace hh {

// The cells that take a bake: lit and opaque.
bool TakesBake(const StaticUnit& unit);

uint64_t LightBakeKey(std::span<const StaticUnit> units, std::span<const BakedLamp> lamps, const BakeSettings& settings);
std::string LightBakeFileName(uint64_t key);

// The file's bytes for these units, baked from inputs `key`.
std::string EncodeLightBake(uint64_t key, std::span<const StaticUnit> units);
// The baked meshes into the units that take a bake (marked baked); false with *error set and the
// units untouched when the bytes are not a whole bake of inputs `key` for these units.
bool DecodeLightBake(std::string_view bytes, uint64_t key, std::vector<StaticUnit>* units, std::string* error);

bool ReadLightBake(const std::filesystem::path& file, uint64_t key, std::vector<StaticUnit>* units, std::string* error);
bool WriteLightBake(const std::filesystem::path& file, uint64_t key, std::span<const StaticUnit> units,
                    std::string* error);

}  // namespace hh
