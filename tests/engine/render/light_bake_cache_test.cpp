// Light bakes kept on disk: what was written reads back into the cells that take a bake, and every
// kind of damage or mismatch is refused with its reason and leaves the cells as they were, whether
// the bytes are decoded whole or read from the file piece by piece.
#include "engine/render/light_bake_cache.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace hh;

namespace {

// Two cells that take a bake around one that does not (blended), each a box.
std::vector<StaticUnit> Cells(float light) {
  std::vector<StaticUnit> units(3);
  for (size_t k = 0; k < units.size(); ++k) {
    // Widths of 1, 2 and 3, so the cells have different meshes and a bake put into the wrong cell
    // can be noticed.
    units[k].mesh = Shapes::Box({1 + static_cast<float>(k), 1, 1});
    if (k == 1) units[k].look.blend = Blend::Alpha;
  }
  for (StaticUnit& u : units) {
    // Asks the same question as the code under test, so the blend set above must come first. The
    // blended cell keeps its plain mesh and stays unbaked.
    if (!TakesBake(u)) continue;
    std::vector<Vertex> v = u.mesh->Vertices();
    for (Vertex& x : v) x.light = {light, light, light, 1};
    // A new mesh takes the lit vertices and keeps the triangles; the cell's pointer is replaced
    // and the old mesh is not written to.
    u.mesh = std::make_shared<Mesh>(std::move(v), u.mesh->Indices());
    u.baked = true;
  }
  return units;
}

// The bytes as a file of the scratch folder.
std::filesystem::path Written(const hh::testing::ScratchDir& dir, const std::string& bytes) {
  const std::filesystem::path file = dir.Path() / "bake.bin";
  // The stream is a temporary, so it is closed and its bytes are written out by the end of this
  // statement. Each call replaces the file of the call before.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return file;
}

std::vector<StaticUnit> Unbaked() {
  // The same shapes as the baked cells but with light 0, so any other light found after reading
  // must have come from the bake.
  std::vector<StaticUnit> units = Cells(0);
  for (StaticUnit& u : units) u.baked = false;
  return units;
}

TEST(LightBakeCache, WhatWasWrittenReadsBackIntoTheCellsThatTakeABake) {
  const std::vector<StaticUnit> baked = Cells(0.75f);
  const hh::testing::ScratchDir dir("hh-light-bake");
  const std::string bytes = EncodeLightBake(42, baked);
  // Both ways in, from bytes in memory and from a file, have to give the same result.
  for (bool fromFile : {false, true}) {
    std::vector<StaticUnit> units = Unbaked();
    const auto before = units[1].mesh;
    std::string error;
    ASSERT_TRUE(fromFile ? ReadLightBake(Written(dir, bytes), 42, &units, &error)
                         : DecodeLightBake(bytes, 42, &units, &error))
        << error;
    EXPECT_TRUE(units[0].baked && units[2].baked);
    EXPECT_FALSE(units[1].baked);
    EXPECT_EQ(units[1].mesh, before) << "a cell that takes no bake keeps its mesh";
    EXPECT_EQ(units[2].mesh->Vertices().size(), baked[2].mesh->Vertices().size());
    EXPECT_EQ(units[2].mesh->Indices(), baked[2].mesh->Indices());
    // Cells start with light 0 here, and 0.75 has an exact float form, so the value shows that the
    // stored light arrived.
    EXPECT_FLOAT_EQ(units[2].mesh->Vertices()[5].light.r, 0.75f);
  }
}

TEST(LightBakeCache, RefusesDamageAndOtherInputsAndLeavesTheCellsAlone) {
  const std::string good = EncodeLightBake(7, Cells(0.5f));
  // A file whose checksum holds but whose cells do not fit: a triangle past the vertices.
  std::vector<StaticUnit> crooked = Cells(0.5f);
  // Encoded from the cells as they are, so the header and checksum agree with the contents and
  // only the check of the triangles can refuse it.
  crooked[0].mesh = std::make_shared<Mesh>(crooked[0].mesh->Vertices(), std::vector<uint32_t>{0, 1, 999});
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
    uint64_t key;
    std::function<void(std::vector<StaticUnit>*)> cells;
    std::string why;
  };
  // Each case spoils one thing. Putting "XX" over the first two bytes keeps the length, and
  // flipping one bit in the middle keeps it too, so neither can be refused for its size. Popping a
  // cell or blending the first one leaves the bytes good but changes which cells are there to take
  // them.
  const Case cases[] = {
      {"empty", [] { return std::string(); }, 7, nullptr, "shorter than its header"},
      {"another format", [&] { return "XX" + good.substr(2); }, 7, nullptr, "not a light bake of this format"},
      {"another key", [&] { return good; }, 8, nullptr, "baked from other inputs"},
      {"cut short", [&] { return good.substr(0, good.size() - 9); }, 7, nullptr, "its size does not match its header (cut short or grown)"},
      {"grown", [&] { return good + "x"; }, 7, nullptr, "its size does not match its header (cut short or grown)"},
      {"a byte changed", [&] { std::string b = good; b[b.size() / 2] ^= 0x40; return b; }, 7, nullptr, "its checksum does not match"},
      {"fewer cells", [&] { return good; }, 7, [](std::vector<StaticUnit>* u) { u->pop_back(); }, "made for another set of cells"},
      {"another cell blended", [&] { return good; }, 7, [](std::vector<StaticUnit>* u) { (*u)[0].look.blend = Blend::Alpha; },
       "made for another set of cells"},
      {"a vertex past the end", [&] { return EncodeLightBake(7, crooked); }, 7, nullptr,
       "a triangle names a vertex it does not have"},
  };
  const hh::testing::ScratchDir dir("hh-light-bake");
  for (const Case& c : cases) {
    for (bool fromFile : {false, true}) {
      std::vector<StaticUnit> units = Unbaked();
      // An empty function means the cells stay as they are; calling it would throw.
      if (c.cells) c.cells(&units);
      // Taken after the case has changed its cells. The copy shares the mesh pointers, so
      // comparing them later shows whether any cell was given another mesh.
      const std::vector<StaticUnit> before = units;
      std::string error;
      EXPECT_FALSE(fromFile ? ReadLightBake(Written(dir, c.bytes()), c.key, &units, &error)
                            : DecodeLightBake(c.bytes(), c.key, &units, &error))
          << c.what << (fromFile ? " (file)" : "");
      // The whole reason is compared, so a case has to fail at the check it is meant for and not
      // at some other one.
      EXPECT_EQ(error, c.why) << c.what << (fromFile ? " (file)" : "");
      for (size_t k = 0; k < units.size(); ++k) {
        EXPECT_EQ(units[k].mesh, before[k].mesh) << c.what;
        EXPECT_FALSE(units[k].baked) << c.what;
      }
    }
  }
}

TEST(LightBakeCache, TheKeyFollowsEveryInputOfTheBake) {
  const std::vector<StaticUnit> units = Unbaked();
  const BakedLamp lamp{LightData{.kind = LightKind::Point, .position = {1, 2, 3}}, true};
  const BakeSettings settings;
  const uint64_t key = LightBakeKey(units, std::span(&lamp, 1), settings);
  // Unbaked() builds new meshes at other addresses, so equal keys mean that the key follows the
  // contents of the cells and not their pointers.
  EXPECT_EQ(key, LightBakeKey(Unbaked(), std::span(&lamp, 1), settings)) << "the same inputs, the same key";
  BakedLamp moved = lamp;
  moved.light.position.x += 0.01f;
  BakedLamp unshadowed = lamp;
  unshadowed.shadows = false;
  BakeSettings finer = settings;
  finer.step = 1;
  std::vector<StaticUnit> grown = Unbaked();
  // The third cell is 3 by 1 by 1 to begin with; a hundredth more depth has to change the key.
  grown[2].mesh = Shapes::Box({3, 1, 1.01f});
  std::vector<StaticUnit> glowing = Unbaked();
  glowing[0].look.emissive = {1, 0, 0, 1};
  EXPECT_NE(key, LightBakeKey(units, std::span(&moved, 1), settings));
  EXPECT_NE(key, LightBakeKey(units, std::span(&unshadowed, 1), settings));
  // No lamps at all is an input like the others and must not share the key of one lamp.
  EXPECT_NE(key, LightBakeKey(units, {}, settings));
  EXPECT_NE(key, LightBakeKey(units, std::span(&lamp, 1), finer));
  EXPECT_NE(key, LightBakeKey(grown, std::span(&lamp, 1), settings));
  EXPECT_NE(key, LightBakeKey(glowing, std::span(&lamp, 1), settings));
}

}  // namespace
