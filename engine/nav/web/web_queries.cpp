// The web build's navigation: the meshes baked at build time (scripts/web-navmeshes.sh) queried
// through the page's navigation module (nav_bridge.js); nothing is baked in the browser.
#include "engine/nav/detour/nav_impl.h"

namespace hh {

extern "C" {
int hh_nav_available();
// Tiles travel as one packed buffer plus a flat list of numbers; spanCount counts those numbers,
// two per tile, not the tiles. The returned handle is zero on failure.
uint32_t hh_nav_load(const uint8_t* bytes, size_t size, const float* grid, const uint32_t* spans, int spanCount,
                     int maxNodes, float areaCost);
void hh_nav_free(uint32_t mesh);
uint32_t hh_nav_nearest(uint32_t mesh, const float* p, const float* halfExtents, float* onMesh);
int hh_nav_in_sight(uint32_t mesh, uint32_t startRef, const float* start, const float* end, uint32_t endRef);
int hh_nav_corridor(uint32_t mesh, uint32_t startRef, uint32_t endRef, const float* start, const float* end,
                    uint32_t* out, int max);
void hh_nav_closest(uint32_t mesh, uint32_t polyRef, const float* p, float* out);
int hh_nav_corners(uint32_t mesh, const float* start, const float* end, const uint32_t* corridor, int count,
                   float* out, int max);
void hh_nav_move(uint32_t mesh, uint32_t startRef, const float* start, const float* to, float* out);
int hh_nav_polygons(uint32_t mesh);
}

// Stands in for the baker with the same signature, but always fails: the result is empty and the
// reason goes into error.
std::vector<uint8_t> BakeTiles(const NavGeometry&, const NavBakeSettings&, std::string& error) {
  error = "the browser does not bake navigation meshes, and none was baked at build time for this geometry";
  return {};
}

struct NavQueries::State {
  ~State() {
    // Zero means that no mesh was loaded, so there is nothing to release on the page's side.
    if (mesh) hh_nav_free(mesh);
  }
  uint32_t mesh = 0;
};

NavQueries::NavQueries() : state_(std::make_unique<State>()) {}
NavQueries::~NavQueries() = default;

bool NavQueries::Load(const std::vector<uint8_t>& packed, const NavTiles& tiles, std::string& error) {
  // Checked first, so that a page without the module gets its own message rather than the one for
  // a refused mesh.
  if (!hh_nav_available()) {
    error = "the page has no navigation module";
    return false;
  }
  const dtNavMeshParams& p = tiles.params;
  // The order is part of the contract with the module: origin x, y, z, tile width, tile height,
  // then the tile and polygon limits. The two integer limits are cast so that everything fits one
  // float array.
  const float grid[7] = {p.orig[0], p.orig[1], p.orig[2], p.tileWidth, p.tileHeight,
                         static_cast<float>(p.maxTiles), static_cast<float>(p.maxPolys)};
  std::vector<uint32_t> spans;
  // Flattens each tile to its offset and size within packed: three tiles give six numbers, and
  // spanCount is then 6.
  for (const NavTiles::Span& span : tiles.tiles) {
    spans.push_back(static_cast<uint32_t>(span.offset));
    spans.push_back(span.size);
  }
  state_->mesh = hh_nav_load(packed.data(), packed.size(), grid, spans.data(), static_cast<int>(spans.size()),
                             kMaxQueryNodes, kAreaCost);
  if (!state_->mesh) error = "the navigation module refuses the mesh";
  return state_->mesh != 0;
}

NavPolyRef NavQueries::Nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const {
  // Each vector crosses as a pointer to its x, so Vec3 must keep x, y and z as three adjacent
  // floats. The module writes the point found straight into onMesh.
  return hh_nav_nearest(state_->mesh, &p.x, &halfExtents.x, &onMesh.x);
}

bool NavQueries::InSight(NavPolyRef startRef, Vec3 start, Vec3 end, NavPolyRef endRef) const {
  return hh_nav_in_sight(state_->mesh, startRef, &start.x, &end.x, endRef) != 0;
}

std::vector<NavPolyRef> NavQueries::Corridor(NavPolyRef startRef, NavPolyRef endRef, Vec3 start, Vec3 end) const {
  std::vector<NavPolyRef> polys(kMaxPathPolys);
  // The buffer starts at the largest corridor allowed and is cut to the count the module returns,
  // so that count must lie between 0 and kMaxPathPolys.
  polys.resize(hh_nav_corridor(state_->mesh, startRef, endRef, &start.x, &end.x, polys.data(), kMaxPathPolys));
  return polys;
}

Vec3 NavQueries::ClosestPointOnPoly(NavPolyRef ref, Vec3 p) const {
  Vec3 closest;
  hh_nav_closest(state_->mesh, ref, &p.x, &closest.x);
  return closest;
}

std::vector<Vec3> NavQueries::Corners(Vec3 start, Vec3 end, const std::vector<NavPolyRef>& corridor) const {
  std::vector<Vec3> corners(kMaxPathPolys);
  // The count returned is in corners, not floats, since it resizes a vector of Vec3; each corner
  // fills three floats of the buffer.
  corners.resize(hh_nav_corners(state_->mesh, &start.x, &end.x, corridor.data(), static_cast<int>(corridor.size()),
                                &corners[0].x, kMaxPathPolys));
  return corners;
}

Vec3 NavQueries::MoveAlongSurface(NavPolyRef startRef, Vec3 start, Vec3 to) const {
  Vec3 result;
  hh_nav_move(state_->mesh, startRef, &start.x, &to.x, &result.x);
  return result;
}

int NavQueries::PolygonCount() const { return hh_nav_polygons(state_->mesh); }

}  // namespace hh
