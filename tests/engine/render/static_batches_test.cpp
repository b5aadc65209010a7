// Static pieces merged into few draws: colours of one look share a draw (carried by the vertices),
// neighbouring cells join where the same lamps reach them, and nothing is lost or drawn twice.
#include "engine/render/static_batches.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <set>

using namespace hh;

namespace {

// A point light that reaches `range` around `at`. Where the cases below need a sun, they use a
// default LightData instead.
LightData Lamp(Vec3 at, float range) {
  LightData l;
  l.kind = LightKind::Point;
  l.position = at;
  l.range = range;
  return l;
}

// A unit box per spot along x (z = 1, inside the first row of 8 m cells), in the given materials.
std::vector<StaticPiece> Row(const Mesh& box, std::span<const float> xs, std::span<const Material* const> looks) {
  // The looks repeat in turn, so four spots with two looks give A, B, A, B; looks must not be
  // empty. The pieces keep plain pointers to the mesh and materials, which the caller has to keep
  // alive while they are in use.
  std::vector<StaticPiece> pieces;
  for (size_t i = 0; i < xs.size(); ++i)
    pieces.push_back({&box, glm::translate(Mat4(1), Vec3(xs[i], 0, 1)), looks[i % looks.size()], 0});
  return pieces;
}

// Counted from the merged meshes' indices, so a piece lost or merged twice changes the sum.
size_t Triangles(const std::vector<StaticBatch>& batches) {
  size_t n = 0;
  for (const StaticBatch& b : batches) n += b.mesh->Indices().size() / 3;
  return n;
}

TEST(StaticBatches, CellsJoinWhereTheSameLampsReachThemWithinABlock) {
  const auto box = Shapes::Box();
  const auto grey = Material::Make({0.5f, 0.5f, 0.5f, 1});
  const Material* looks[] = {grey.get()};
  // Boxes in the cells x = 4..9 (block 0 holds cells 0..7, block 1 cells 8..15).
  const float xs[] = {36, 44, 52, 60, 68, 76};
  struct Case {
    const char* what;
    // Worked example: the lamp at x = 44 with range 3 reaches x 41 to 47, inside cell 5 (40 to
    // 48). Cell 4 is then cut off from 6 and 7 although their lamps are alike, which gives {4},
    // {5}, {6, 7} and, in the next block, {8, 9}: four batches.
    std::vector<LightData> lamps;
    size_t batches;
  } cases[] = {
      {"no lamps: one join per block", {}, 2},
      {"a sun reaches every cell alike", {LightData{}}, 2},
      {"a lamp over cell 5 parts it from cells 4, 6 and 7", {Lamp({44, 1, 4}, 3)}, 4},
      {"one lamp reaching cells 5 and 6 keeps them together", {Lamp({48, 1, 4}, 6)}, 4},
      {"a lamp over cell 5 and one over cell 6 part them", {Lamp({44, 1, 4}, 3), Lamp({52, 1, 4}, 3)}, 5},
      {"a lamp in every cell of its own", {Lamp({36, 1, 4}, 3), Lamp({44, 1, 4}, 3), Lamp({52, 1, 4}, 3),
                                           Lamp({60, 1, 4}, 3), Lamp({68, 1, 4}, 3), Lamp({76, 1, 4}, 3)}, 6},
  };
  for (const Case& c : cases) {
    const auto pieces = Row(*box, xs, looks);
    const auto batches = BuildStaticBatches(pieces, 8, c.lamps);
    EXPECT_EQ(batches.size(), c.batches) << c.what;
    EXPECT_EQ(Triangles(batches), std::size(xs) * 12) << c.what;
    // Six boxes in six cells: the sum over the batches is six only if no cell is dropped or listed
    // in two batches.
    size_t cells = 0;
    for (const StaticBatch& b : batches) {
      cells += b.cells.size();
      // The row runs along x, so that is the axis on which joined cells could stick out of their
      // batch's bounds.
      for (const Bounds& cell : b.cells) {
        EXPECT_GE(cell.min.x, b.bounds.min.x) << c.what;
        EXPECT_LE(cell.max.x, b.bounds.max.x) << c.what;
      }
    }
    EXPECT_EQ(cells, std::size(xs)) << c.what;
  }
}

TEST(StaticBatches, ColoursOfOneLookShareADrawAndEverythingElseKeepsItsOwn) {
  const auto box = Shapes::Box();
  // Applies one change to a fresh material, so each look differs from a plain one in a single
  // property besides its colour.
  auto make = [](Color color, auto&& change) {
    auto m = Material::Make(color);
    change(*m);
    return m;
  };
  const auto red = Material::Make({1, 0, 0, 1});
  const auto blue = Material::Make({0, 0, 1, 1});
  const auto glowing = make({1, 1, 1, 1}, [](Material& m) { m.emissive = {2, 2, 1, 1}; });
  const auto unlit = make({1, 1, 1, 1}, [](Material& m) { m.lit = false; });
  // The two glasses have equal values but are separate objects. Blended materials must stay apart
  // even then, unlike the opaque red and blue.
  const auto glassA = make({0.5f, 0.7f, 1, 0.3f}, [](Material& m) { m.blend = Blend::Alpha; });
  const auto glassB = make({0.5f, 0.7f, 1, 0.3f}, [](Material& m) { m.blend = Blend::Alpha; });
  // The boxes cover x 0.5 to 4.5, inside cell 0, so a split into batches can only come from the
  // looks.
  const float xs[] = {1, 2, 3, 4};  // one cell
  struct Case {
    const char* what;
    std::vector<const Material*> looks;
    size_t batches;
  } cases[] = {
      {"red and blue", {red.get(), blue.get()}, 1},
      {"red and a glowing white", {red.get(), glowing.get()}, 2},
      {"red and an unlit white", {red.get(), unlit.get()}, 2},
      {"two blended materials of one colour", {glassA.get(), glassB.get()}, 2},
  };
  for (const Case& c : cases) {
    const auto pieces = Row(*box, xs, c.looks);
    const auto batches = BuildStaticBatches(pieces, 8, {});
    ASSERT_EQ(batches.size(), c.batches) << c.what;
    std::set<std::tuple<float, float, float, float>> seen;
    for (const StaticBatch& b : batches)
      for (const Vertex& v : b.mesh->Vertices()) {
        // The product is the same whether the colour stays in the material or moves into the
        // vertices: a white material with red vertices and a red material with white vertices both
        // give red.
        const Color drawn{b.material->color.r * v.color.r, b.material->color.g * v.color.g,
                          b.material->color.b * v.color.b, b.material->color.a * v.color.a};
        seen.insert({drawn.r, drawn.g, drawn.b, drawn.a});
      }
    // Each piece still draws in its material's colour, wherever that colour now lives.
    std::set<std::tuple<float, float, float, float>> want;
    // Being a set, it holds the two glasses' shared colour once, as `seen` does. The comparison is
    // exact, so merging may not round a colour.
    for (const Material* m : c.looks) want.insert({m->color.r, m->color.g, m->color.b, m->color.a});
    EXPECT_EQ(seen, want) << c.what;
  }
}

TEST(StaticBatches, RunsPartOnlyWhereTheLampsADrawEvaluatesChange) {
  const auto box = Shapes::Box();        // 12 triangles: a cell small enough to ride along
  const auto ball = Shapes::Sphere(0.5f);  // hundreds: a cell that pays for its own draw
  // The cases rest on the box being at or below the ride-along limit and the ball above it; if the
  // limit or a shape changes, this stops the test before the masks mislead.
  ASSERT_LE(box->Indices().size() / 3, kRideAlongTriangles);
  ASSERT_GT(ball->Indices().size() / 3, kRideAlongTriangles);
  const auto grey = Material::Make({0.5f, 0.5f, 0.5f, 1});
  const Material* looks[] = {grey.get()};
  const float xs[] = {4, 12, 20, 28};  // cells 0..3, one block, joined while no lamp tells them apart
  // Lamps over cells 1 and 2 that came later (or are baked into the vertices).
  const LightData lights[] = {LightData{}, Lamp({12, 1, 4}, 3), Lamp({20, 1, 4}, 3)};
  // Wide enough to hold the whole row, so no cell is missing from the runs for being out of view.
  const Frustum everywhere(glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f));
  struct Case {
    const char* what;
    const Mesh* mesh;
    uint32_t evaluated;
    // With ~4u, cell 2 drops from 5 to 1 and joins cell 3, giving 1, 3, 1. Small cells also join a
    // neighbour whose mask contains theirs: 1 goes into 3 and 1 into 5, but 3 and 5 each have a
    // lamp the other lacks, so two runs remain.
    std::vector<uint32_t> masks;
  } cases[] = {
      {"every light evaluated: a run per change", ball.get(), ~0u, {1, 3, 5, 1}},
      {"the lamps left out (baked): one run", ball.get(), 1u, {1}},
      {"one lamp left out: its cell joins its neighbours", ball.get(), ~4u, {1, 3, 1}},
      {"small cells ride along where the lamps nest, not where they differ", box.get(), ~0u, {3, 5}},
      {"small cells, one lamp left out: one run lit by it", box.get(), ~4u, {3}},
  };
  for (const Case& c : cases) {
    const auto pieces = Row(*c.mesh, xs, looks);
    // Built without lamps, the four cells form one batch; the lights come in only when the runs
    // are made.
    const auto batches = BuildStaticBatches(pieces, 8, {});
    ASSERT_EQ(batches.size(), 1u) << c.what;
    const uint32_t all = static_cast<uint32_t>(batches[0].mesh->Indices().size());
    std::vector<BatchRun> runs;
    RunsToDraw(batches[0], lights, 3, c.evaluated, everywhere, {0, 0, 0}, &runs);
    std::vector<uint32_t> masks;
    // `next` is where the following run must begin. Starting at 0 and ending at the full index
    // count, it rules out both gaps and overlaps.
    uint32_t next = 0;
    for (const BatchRun& r : runs) {
      masks.push_back(r.lightMask);
      EXPECT_EQ(r.firstIndex, next) << c.what;  // every cell drawn once, in order
      next = r.firstIndex + r.indexCount;
    }
    EXPECT_EQ(next, all) << c.what;
    EXPECT_EQ(masks, c.masks) << c.what;
  }
}

TEST(StaticBatches, ShadowCastersTakeABlockOfCellsInRowsWhateverTheirLooksAndLeaveTheGroundOut) {
  const auto box = Shapes::Box();
  // A slab 2 cm thick that fills the first cell, x and z from 0 to 8. It has to be missing from
  // the casters.
  const auto ground = Shapes::Box({8, 0.02f, 8});
  const auto grey = Material::Make({0.5f, 0.5f, 0.5f, 1});
  auto rough = Material::Make({0.5f, 0.5f, 0.5f, 1});
  // Roughness sets this look apart from grey, so joining the casters has to disregard the look.
  rough->roughness = 0.9f;
  auto lawn = Material::Make({0.2f, 0.5f, 0.2f, 1});
  lawn->roughness = 1;
  // Two rows of two cells in two looks, the ground under the first, and a box in the next block.
  std::vector<StaticPiece> pieces;
  // The second box of each pair is shifted by 1 in x and z and stays in the same cell, so each of
  // the four cells holds one box of each look.
  for (Vec3 at : {Vec3(4, 0, 1), Vec3(12, 0, 1), Vec3(4, 0, 9), Vec3(12, 0, 9)}) {
    pieces.push_back({box.get(), glm::translate(Mat4(1), at), grey.get(), 0});
    pieces.push_back({box.get(), glm::translate(Mat4(1), at + Vec3(1, 0, 1)), rough.get(), 0});
  }
  pieces.push_back({ground.get(), glm::translate(Mat4(1), Vec3(4, 0.01f, 4)), lawn.get(), 0});
  // x = 68 is in cell 8, the first of the next block, so this box needs a caster batch of its own.
  pieces.push_back({box.get(), glm::translate(Mat4(1), Vec3(68, 0, 1)), grey.get(), 0});
  const auto casters = JoinShadowCasters(CutStaticPieces(pieces, 8, {}));
  ASSERT_EQ(casters.size(), 2u);
  EXPECT_EQ(casters[0].cells.size(), 4u);
  // Two boxes in each of four cells and one in the next block make nine; the ground would add 12
  // triangles more.
  EXPECT_EQ(Triangles(casters), 9 * 12u) << "every box once, the ground not at all";
  struct Case {
    const char* what;
    Mat4 seen;
    // A cell's two boxes take 2 * 12 * 3 = 72 indices, and the cells lie row by row, starting at
    // 0, 72, 144 and 216. A view of x 0.5 to 7.5 sees the first and third; the unseen second lies
    // between them, so they cannot share a run.
    std::vector<std::pair<uint32_t, uint32_t>> runs;  // first index and count, per run
  } cases[] = {
      {"all four cells: one run", glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f), {{0, 4 * 72}}},
      {"the first of each row: two runs", glm::ortho(0.5f, 7.5f, -100.0f, 100.0f, -100.0f, 100.0f), {{0, 72}, {144, 72}}},
      {"none", glm::ortho(20.0f, 30.0f, -100.0f, 100.0f, -100.0f, 100.0f), {}},
  };
  for (const Case& c : cases) {
    std::vector<BatchRun> runs;
    // Only the first block's batch is asked, so the box at x = 68 plays no part in the expected
    // runs.
    SeenRuns(casters[0], Frustum(c.seen), &runs);
    std::vector<std::pair<uint32_t, uint32_t>> got;
    for (const BatchRun& r : runs) got.emplace_back(r.firstIndex, r.indexCount);
    EXPECT_EQ(got, c.runs) << c.what;
  }
}

}  // namespace
