// The ES-only run of the render tests (HH_REQUIRE_GLES=1) draws on an OpenGL ES 3.0 context, as a
// phone gives; every other run may fall back to desktop GL but must say which it has.
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace hh::testing {
namespace {

// The backend picks the shaders' #version line by IsES(), so it must tell the truth; with ES
// required it must be ES 3.
TEST_F(RenderTest, ContextKindIsReportedTrulyAndIsEs3WhenRequired) {
  Renderer* renderer = hh::testing::CurrentEngine().render().GetRenderer();
  ASSERT_NE(renderer, nullptr);
  const std::string version = renderer->Describe();
  EXPECT_EQ(renderer->IsES(), version.rfind("OpenGL ES ", 0) == 0) << version;
  if (RequireES()) {
    EXPECT_EQ(version.rfind("OpenGL ES 3.", 0), 0u) << version;
  }
}

}  // namespace
}  // namespace hh::testing
