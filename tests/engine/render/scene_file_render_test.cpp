// Cameras, lights and mesh renderers described in a scene file draw as the values say.
#include "tests/support/scratch_dir.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_engine.h"

#include <fstream>

namespace hh::testing {
namespace {

class SceneFileRenderTest : public RenderTest {};

// Box and Twin have the same mesh name and colour but different positions and scales, so the test
// covers both the drawn colour and the sharing of resources.
TEST_F(SceneFileRenderTest, ABoxDescribedInAFileIsLitInItsColourAndSharesItsLookMaterial) {
  ScratchDir dir("hh-render-scene");
  auto path = dir.Path() / "scene.json";
  // The stream is a temporary, destroyed at the end of this statement, which closes the file
  // before the scene is loaded from it.
  std::ofstream(path) << R"({
    "objects": [
      { "name": "Camera", "position": [0, 0, -4], "components": [{ "type": "Camera", "fields": { "clearColor": [0, 0, 0, 1] } }] },
      { "name": "Sun", "rotation": [30, 20, 0], "components": [{ "type": "Light", "fields": { "type": "Directional", "intensity": 1.2 } }] },
      { "name": "Env", "components": [{ "type": "RenderEnvironment", "fields": { "ambient": [0.3, 0.3, 0.3, 1] } }] },
      { "name": "Box", "scale": [2, 2, 2], "components": [{ "type": "MeshRenderer", "fields": { "mesh": "box", "color": [0.9, 0.1, 0.1, 1] } }] },
      { "name": "Twin", "position": [5, 0, 0], "components": [{ "type": "MeshRenderer", "fields": { "mesh": "box", "color": [0.9, 0.1, 0.1, 1] } }] }
    ] })";
  hh::testing::World().Scenes().Register("Boxes", FileSceneBuilder(path.string()));
  hh::testing::World().LoadSceneNow("Boxes");
  hh::testing::World().Step();
  Image img = DrawAndCapture();
  // Box is centred on the origin, straight ahead of the camera at z = -4, so the middle pixel is
  // on it; Twin stands 5 to the side.
  auto centre = img.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre[0], 120);
  EXPECT_LT(centre[1], 60);
  EXPECT_LT(centre[2], 60);
  auto* box = hh::testing::World().Find("Box")->GetComponent<MeshRenderer>();
  auto* twin = hh::testing::World().Find("Twin")->GetComponent<MeshRenderer>();
  // These compare pointers, so two equal copies would fail. Box is scaled by 2 and Twin is not, so
  // the scale must stay out of the shared mesh.
  EXPECT_EQ(box->sharedMaterial, twin->sharedMaterial);
  EXPECT_EQ(box->mesh, twin->mesh);
}

}  // namespace
}  // namespace hh::testing
