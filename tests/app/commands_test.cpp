/*
 * Runs the command functions inside the test process and checks their exit status and printed
 * text. Capture hands a command two string streams in place of the output and error streams and
 * collects the results in a Printed. Each test wraps its command in a small lambda and goes
 * through good and bad input, with files written to a scratch folder where needed.
 */
#include "app/hushhouse/commands.h"
#include "tests/support/scratch_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace hh;
using ::testing::HasSubstr;

namespace {

struct Printed {
  int status = 0;
  std::string out, err;
};

// The command is a template parameter so that a test's lambda can be passed directly. The texts
// are taken after it returns, when both streams are complete.
template <class Command>
Printed Capture(Command command) {
  std::ostringstream out, err;
  Printed p;
  p.status = command(out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// The temporary stream closes at the end of the statement, so the text is on file before a command
// reads it. Opening truncates, so writing to the same path again replaces the content.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace

// The steps build on one folder and their order matters: it is first empty, then holds one good
// scene, then a good and a faulty one.
TEST(Commands, CheckScenesPrintsEachFaultAndASummary) {
  hh::testing::ScratchDir dir("hh-check-scenes");
  auto check = [&](const std::filesystem::path& folder) {
    return Capture([&](std::ostream& o, std::ostream& e) { return CheckScenesCommand(folder.string(), o, e); });
  };
  Printed none = check(dir.Path());
  EXPECT_EQ(none.status, 1);
  // A folder without scenes fails, so a mistaken path cannot pass as "0 faults".
  EXPECT_EQ(none.err, "check-scenes: no scene files (*.json) in '" + dir.Path().string() + "'\n");

  Write(dir.Path() / "A.json", R"({ "objects": [{ "name": "A" }] })");
  Printed good = check(dir.Path());
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, "check-scenes: 1 files, 0 faults\n");

  // A.json is still there, which is why the summary counts 2 files but 1 fault. The newline
  // expected before the summary shows that it starts a line of its own.
  Write(dir.Path() / "B.json", R"({ "objects": [{ "name": "B", "components": [{ "type": "Nope" }] }] })");
  Printed bad = check(dir.Path());
  EXPECT_EQ(bad.status, 1);
  EXPECT_THAT(bad.out, HasSubstr("B.json: object 'B': unknown component 'Nope'"));
  EXPECT_THAT(bad.out, HasSubstr("\ncheck-scenes: 2 files, 1 faults\n"));

  Printed missing = check(dir.Path() / "missing");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "check-scenes: '" + (dir.Path() / "missing").string() + "' is not a folder\n");
}

TEST(Commands, AdConfigPrintsTheRecordWarningsAndWhyItFellBack) {
  hh::testing::ScratchDir dir("hh-adconfig");
  const std::string file = (dir.Path() / "config.json").string();
  auto adconfig = [&](const std::vector<std::string>& args) {
    return Capture([&](std::ostream& o, std::ostream& e) { return AdConfigCommand(args, o, e); });
  };
  // Both values are strings. "true" is accepted as a boolean, while "high" draws a warning and the
  // field prints as 1; a warning alone leaves the status at 0.
  Write(file, R"({"FirstPriorityInterstitial":"high","isTesting":"true"})");
  Printed applied = adconfig({"--file", file});
  EXPECT_EQ(applied.status, 0);
  EXPECT_THAT(applied.out, HasSubstr(R"({"isTesting":true,"FirstPriorityInterstitial":1,)"));
  EXPECT_THAT(applied.err, HasSubstr("warning: "));
  EXPECT_THAT(applied.err, HasSubstr("\"high\" is not recognised"));

  // Text that does not parse still prints a record, but with status 1 and the reason. The
  // unreadable file below prints no record at all.
  Write(file, "{broken");
  Printed broken = adconfig({"--file", file});
  EXPECT_EQ(broken.status, 1);
  EXPECT_THAT(broken.out, HasSubstr(R"({"isTesting":)"));
  EXPECT_THAT(broken.err, HasSubstr("; the record as shipped\n"));

  Printed unreadable = adconfig({"--file", (dir.Path() / "none.json").string()});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.out, "");
  EXPECT_THAT(unreadable.err, HasSubstr("adconfig: "));

  // The URL names this machine and a port where no server is expected, so the download fails
  // without outside network access.
  Printed download = adconfig({"--url", "http://127.0.0.1:9/adconfig.json"});
  EXPECT_EQ(download.status, 1);
  EXPECT_THAT(download.out, HasSubstr(R"({"isTesting":false,)"));
  EXPECT_THAT(download.err, HasSubstr("adconfig: the download failed: "));
  EXPECT_THAT(download.err, HasSubstr("; the fallback values\n"));

  // No arguments, a flag without its value, an unknown flag and one argument too many all lead to
  // the same usage line.
  for (auto args : std::vector<std::vector<std::string>>{{}, {"--file"}, {"--path", file}, {"--url", "a", "b"}})
    EXPECT_EQ(adconfig(args).err, "usage: hushhouse adconfig (--file F | --url U)\n");
}

// Status 2 means the arguments were wrong; status 1 means they were fine but the file could not be
// read.
TEST(Commands, ServeConfigRefusesBadUsageAndUnreadableFiles) {
  auto serve = [&](const std::vector<std::string>& args) {
    return Capture([&](std::ostream& o, std::ostream& e) { return ServeConfigCommand(args, o, e); });
  };
  for (auto args : std::vector<std::vector<std::string>>{{}, {"a", "b"}, {"a", "--port"}}) {
    Printed p = serve(args);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, "usage: hushhouse serve-config FILE [--port P]\n");
  }
  // 0 and 65536 lie just outside the range, "80x" has trailing text and "-1" a sign. This test
  // never creates a.json, so the port has to be checked before the file is read.
  for (const char* port : {"0", "65536", "80x", "-1"})
    EXPECT_EQ(serve({"a.json", "--port", port}).err, "serve-config: --port takes a number from 1 to 65535\n");
  Printed missing = serve({"/nonexistent/config.json"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("serve-config: "));
}
