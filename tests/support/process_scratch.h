// The test process's own scratch folder, made on first use under the temporary folder: for files that
// live as long as the process (captures, the data directory each case's preference store binds to on
// its first use). After the last test the folder goes, pass or fail: every case's store was written
// when its context went.
#pragma once

#include "engine/platform/data_dir.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace hh::testing {

struct ProcessScratch {
  std::unique_ptr<ScratchDir> dir;

  static ProcessScratch& Get() {
    static ProcessScratch scratch;
    return scratch;
  }
};

// `prefix` names the folder when this call makes it.
inline const std::filesystem::path& ProcessScratchDir(const std::string& prefix = "hh-test-scratch") {
  ProcessScratch& s = ProcessScratch::Get();
  if (!s.dir) s.dir = std::make_unique<ScratchDir>(prefix);
  return s.dir->Path();
}

// Binds the data directory (and so each case's preference store, on its first use) to the scratch folder.
inline const std::filesystem::path& UseProcessDataDir(const std::string& prefix = "hh-test-data") {
  const std::filesystem::path& dir = ProcessScratchDir(prefix);
  SetDataDir(dir);
  return dir;
}

class ProcessScratchCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    ProcessScratch::Get().dir.reset();
  }
};
inline ::testing::Environment* const kProcessScratchCleanup =
    ::testing::AddGlobalTestEnvironment(new ProcessScratchCleanup);

}  // namespace hh::testing
