// The GL backend's one shader set stays within GLSL ES 3.00, the most a phone is sure to offer. The
// shaders go through the reference GLSL compiler as ES 3.00, so the check holds whatever context this
// machine's driver would give.
#include "engine/render/gl/shaders.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace hh::testing {
namespace {

constexpr int kGlslEsVersion = 300;

class GlslEs300 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { glslang::InitializeProcess(); }
  static void TearDownTestSuite() { glslang::FinalizeProcess(); }

  // The shader as the backend hands it to an ES context: its #version line, a variant's defines,
  // then the source.
  static std::unique_ptr<glslang::TShader> Parse(EShLanguage stage, const char* source, std::string* log,
                                                 const char* defines = "") {
    const std::string text = "#version 300 es\n" + std::string(defines) + source;
    const char* strings[] = {text.c_str()};
    auto shader = std::make_unique<glslang::TShader>(stage);
    shader->setStrings(strings, 1);
    const bool ok = shader->parse(GetDefaultResources(), kGlslEsVersion, EEsProfile, false, true, EShMsgDefault);
    *log = shader->getInfoLog();
    return ok ? std::move(shader) : nullptr;
  }
};

TEST_F(GlslEs300, EveryVariantCompilesWithoutWarningsAndLinks) {
  struct Pair {
    std::string name, defines;
    const char* vertex;
    const char* fragment;
  };
  std::vector<Pair> pairs{{"shadow casters", "", gl::kDepthVertexShader, gl::kDepthFragmentShader}};
  for (const gl::ShaderKey& key : gl::EveryShaderKind())
    pairs.push_back({gl::Describe(key), gl::Defines(key), gl::kVertexShader, gl::kFragmentShader});
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    std::string vertexLog, fragmentLog;
    auto vertex = Parse(EShLangVertex, pair.vertex, &vertexLog, pair.defines.c_str());
    auto fragment = Parse(EShLangFragment, pair.fragment, &fragmentLog, pair.defines.c_str());
    ASSERT_TRUE(vertex) << vertexLog;
    ASSERT_TRUE(fragment) << fragmentLog;
    EXPECT_EQ(vertexLog, "");
    EXPECT_EQ(fragmentLog, "");

    glslang::TProgram program;
    program.addShader(vertex.get());
    program.addShader(fragment.get());
    EXPECT_TRUE(program.link(EShMsgDefault)) << program.getInfoLog();
  }
}

// The check is only worth something if it refuses what desktop GLSL 3.30 would take.
TEST_F(GlslEs300, RefusesWhatOnlyDesktopGlslAllows) {
  struct Case {
    const char* what;
    const char* fragment;
  };
  const Case cases[] = {
      {"an int where a float is wanted",
       "precision highp float;\nout vec4 o;\nvoid main() { float f = 1; o = vec4(f); }\n"},
      {"a fragment shader without a default float precision", "out vec4 o;\nvoid main() { o = vec4(1.0); }\n"},
      {"the pre-3.00 texture lookup",
       "precision highp float;\nuniform sampler2D t;\nout vec4 o;\nvoid main() { o = texture2D(t, vec2(0.0)); }\n"},
      {"a double", "precision highp float;\nout vec4 o;\nvoid main() { double d = 1.0; o = vec4(d); }\n"},
  };
  for (const Case& c : cases) {
    std::string log;
    EXPECT_FALSE(Parse(EShLangFragment, c.fragment, &log)) << c.what;
  }
}

}  // namespace
}  // namespace hh::testing
