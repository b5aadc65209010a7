// Every seed input and every input that once crashed a fuzz target runs clean through its target, in
// every build (under the sanitizer builds too): a crash found by fuzzing stays fixed.
#include "tests/fuzz/fuzz_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class Replay : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(Replay, EverySeedAndSavedCrashRunsClean) {
  int inputs = 0;
  for (const char* kind : {"corpus", "crashes"}) {
    fs::path dir = fs::path(HH_SOURCE_DIR) / "tests/fuzz" / kind / GetParam().name;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      std::string input = bytes.str();
      SCOPED_TRACE(entry.path().string());
      EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no seed corpus for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
