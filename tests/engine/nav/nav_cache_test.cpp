// A cache file that is damaged in any way (bytes flipped, a count changed with its header left
// intact, cut short or grown) is refused whole: the level bakes again, walks, and the file is
// replaced. Counts changed behind a good checksum are refused by the tile checks.
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace hh {
namespace {

namespace fs = std::filesystem;

// The cache key is computed from this geometry, so each call must return exactly the same boxes.
// Any difference between calls would count as other inputs and miss the cache.
NavGeometry PlotWithWall() {
  NavGeometry g;
  g.AddBox(Mat4(1), {0, -0.5f, 0}, {20, 1, 20}, true);
  g.AddBox(Mat4(1), {0, 1, 0}, {12, 2, 1}, false);
  return g;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The packed bake: the grid's parameters, a tile count, then each tile's size and its Detour data.
constexpr size_t kTileCountAt = sizeof(dtNavMeshParams);
// Skips two 32-bit words: the tile count and the size of the first tile.
constexpr size_t kFirstTileAt = kTileCountAt + 2 * sizeof(uint32_t);

// Overwrites bytes in place through memcpy, since the offset need not be aligned for T. The width
// written is that of T, so the type of the literal matters: 7u replaces four bytes,
// uint16_t{60000} two. A failed assertion returns from this function without writing, but the
// caller carries on.
template <class T>
void Put(std::string& bytes, size_t at, T value) {
  ASSERT_LE(at + sizeof value, bytes.size());
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Position of a field of the first tile's header, counted from the start of the packed bake. Cases
// that edit the whole file must add the length of the file's own header to it.
size_t HeaderField(size_t offset) { return kFirstTileAt + offset; }

// One way of spoiling a cache. The function edits the bytes it is given in place, and the flag
// decides whether those are the whole file or just the packed bake, so the offsets in a case have
// to match its flag.
struct Damage {
  const char* name;
  bool behindGoodChecksum;  // applied to the packed bake, then wrapped as a sound file again
  std::function<void(std::string&)> apply;
};

class NavCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(HH_BINARY_DIR) / "test-tmp" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears whatever an earlier run left, so that the first bake writes a new file instead of
    // loading an old one.
    fs::remove_all(dir);
    NavBakeResult first = NavMesh::Bake(PlotWithWall(), {}, dir);
    ASSERT_TRUE(first);
    packed.assign(first.mesh->Data().begin(), first.mesh->Data().end());
    // Takes the first entry of the directory, which works because it was just emptied and the bake
    // put its one file there.
    file = fs::directory_iterator(dir)->path();
    sound = ReadAll(file);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir, file;
  std::string packed, sound;
};

TEST_F(NavCacheTest, EveryDamageIsBakedAgainAndTheMeshWalks) {
  const size_t body = sound.size() - packed.size();  // where the packed bake starts in the file
  // Cases marked false alter the finished file without updating its checksum. Cases marked true
  // alter the packed bake and are then wrapped afresh, so the checksum agrees with the damage and
  // the checks on the content itself have to catch it.
  const std::vector<Damage> damages = {
      {"a flipped byte in the tag", false, [](std::string& b) { b[0] ^= 0x20; }},
      {"a flipped byte in the checksum", false, [body](std::string& b) { b[body - 1] ^= 1; }},
      {"a flipped byte in the middle", false, [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
      {"the last byte flipped", false, [](std::string& b) { b.back() ^= 0xff; }},
      {"the polygon count raised, header intact", false,
       [body](std::string& b) { Put(b, body + HeaderField(offsetof(dtMeshHeader, polyCount)), 100000); }},
      {"the vertex count raised, header intact", false,
       [body](std::string& b) { Put(b, body + HeaderField(offsetof(dtMeshHeader, vertCount)), 60000); }},
      {"the tile count raised, header intact", false, [body](std::string& b) { Put(b, body + kTileCountAt, 7u); }},
      {"cut to half", false, [](std::string& b) { b.resize(b.size() / 2); }},
      {"cut by one byte", false, [](std::string& b) { b.pop_back(); }},
      {"cut to its header", false, [body](std::string& b) { b.resize(body); }},
      {"empty", false, [](std::string& b) { b.clear(); }},
      {"grown by a byte", false, [](std::string& b) { b.push_back('x'); }},
      {"polygon count raised", true,
       [](std::string& b) { Put(b, HeaderField(offsetof(dtMeshHeader, polyCount)), 100000); }},
      {"polygon count lowered", true, [](std::string& b) { Put(b, HeaderField(offsetof(dtMeshHeader, polyCount)), 1); }},
      {"vertex count negative", true, [](std::string& b) { Put(b, HeaderField(offsetof(dtMeshHeader, vertCount)), -5); }},
      {"no links", true, [](std::string& b) { Put(b, HeaderField(offsetof(dtMeshHeader, maxLinkCount)), 0); }},
      {"detail triangles halved", true, [](std::string& b) {
         // Halving the real count gives a believable number that no longer agrees with the amount
         // of data in the tile, unlike the absurd values in the cases above.
         int count = 0;
         std::memcpy(&count, b.data() + HeaderField(offsetof(dtMeshHeader, detailTriCount)), sizeof count);
         Put(b, HeaderField(offsetof(dtMeshHeader, detailTriCount)), count / 2);
       }},
      {"a polygon corner beyond the vertices", true, [](std::string& b) {
         // In a Detour tile the polygons follow the header, rounded up to four bytes, and the
         // vertices at 12 bytes each (three floats). With 10 vertices the first polygon would
         // start 120 bytes after the header. Its first corner is then pointed at vertex 60000.
         const size_t polys = kFirstTileAt + ((sizeof(dtMeshHeader) + 3) & ~size_t{3});
         int verts = 0;
         std::memcpy(&verts, b.data() + HeaderField(offsetof(dtMeshHeader, vertCount)), sizeof verts);
         Put(b, polys + 12 * static_cast<size_t>(verts) + offsetof(dtPoly, verts), uint16_t{60000});
       }},
      {"more tiles than the grid holds", true, [](std::string& b) { Put(b, kTileCountAt, 5000u); }},
      {"a grid of no size", true, [](std::string& b) { Put(b, offsetof(dtNavMeshParams, tileWidth), 0.0f); }},
      {"the grid's tile limit negative", true, [](std::string& b) { Put(b, offsetof(dtNavMeshParams, maxTiles), -1); }},
  };
  const uint64_t key = NavMesh::InputKey(PlotWithWall(), {});
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each case starts from the sound bytes again, so damage does not add up from one case to the
    // next.
    std::string bytes = sound;
    if (damage.behindGoodChecksum) {
      std::string data = packed;
      damage.apply(data);
      bytes = NavMesh::CacheFileBytes(key, std::vector<uint8_t>(data.begin(), data.end()));
      std::string error;
      // Loading is also tried directly, because a new bake alone would not show that a reason for
      // the refusal was reported.
      EXPECT_EQ(NavMesh::FromCacheFileBytes(bytes, key, {}, error), nullptr);
      EXPECT_FALSE(error.empty());
    } else {
      damage.apply(bytes);
    }
    // The temporary stream closes at the end of this statement, so the damaged bytes are in the
    // file before the bake below reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    NavBakeResult again = NavMesh::Bake(PlotWithWall(), {}, dir);
    ASSERT_TRUE(again) << again.error;
    EXPECT_FALSE(again.fromCache);
    // Start, at least one bend and goal: the replacement mesh has to be usable, not merely
    // present.
    std::vector<Vec3> path = again.mesh->FindPath({0, 0, -5}, {0, 0, 5});
    ASSERT_GE(path.size(), 3u) << "the path goes round the wall";
    EXPECT_NEAR(path.back().z, 5, 0.3f);
    // Comparing whole files relies on a bake being repeatable: the same inputs must give the same
    // bytes.
    EXPECT_EQ(ReadAll(file), sound) << "the file is replaced by a sound one";
    EXPECT_TRUE(NavMesh::Bake(PlotWithWall(), {}, dir).fromCache);
  }
}

TEST_F(NavCacheTest, ASoundFileLoadsAsTheMeshItWasBakedFrom) {
  std::string error;
  std::shared_ptr<NavMesh> mesh = NavMesh::FromCacheFileBytes(sound, NavMesh::InputKey(PlotWithWall(), {}), {}, error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_EQ(std::string(mesh->Data().begin(), mesh->Data().end()), packed);
  // The bytes are sound but the expected key differs by one, so the file must be refused as
  // belonging to other inputs. The message this leaves in the error string is carried into the
  // next load.
  EXPECT_EQ(NavMesh::FromCacheFileBytes(sound, NavMesh::InputKey(PlotWithWall(), {}) + 1, {}, error), nullptr);
  EXPECT_NE(error.find("other inputs"), std::string::npos) << error;
  EXPECT_NE(NavMesh::FromCacheFileBytes(sound, NavMesh::InputKey(PlotWithWall(), {}), {}, error), nullptr)
      << "a reason left from before does not refuse a sound file";

  NavGeometry oneTile;  // a grid of a single tile takes the most polygons a tile may have
  oneTile.AddBox(Mat4(1), {0, -0.5f, 0}, {10, 1, 10}, true);
  // The first bake writes the file and the second has to read it back, so load checks too strict
  // for a one-tile grid would show here as a second bake.
  ASSERT_TRUE(NavMesh::Bake(oneTile, {}, dir));
  EXPECT_TRUE(NavMesh::Bake(oneTile, {}, dir).fromCache);
}

}  // namespace
}  // namespace hh
