// Linked into every test program: the process works in a temporary folder of its own (TMPDIR points
// there, for the programs it starts as well), and whatever is left in it when the process ends is a
// failure, named on standard error. The folder goes either way, so no run leaves anything behind in the
// system's temporary folder.
#include "tests/support/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TempGuard {
 public:
  TempGuard() : dir_("hh-test-process") {
    if (dir_.Path().empty()) return;
    // Open to every user, as the system's folder is: some tests run programs as another user.
    std::error_code ec;
    std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec, ec);
    setenv("TMPDIR", dir_.Path().c_str(), 1);
  }
  // Runs after main and after every static object made later: the last writes are in.
  ~TempGuard() {
    std::string left;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path(), ec))
      left += " " + entry.path().filename().string();
    if (left.empty()) return;
    hh::testing::ScratchDir::Remove(dir_.Path());
    std::fprintf(stderr, "test left in the temporary folder:%s\n", left.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

 private:
  hh::testing::ScratchDir dir_;
};

const TempGuard guard;

}  // namespace
