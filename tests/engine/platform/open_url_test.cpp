#include "engine/platform/open_url.h"

#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hh::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // Never leave the system browser opener in place for the next test.
  void TearDown() override { hh::UseHeadlessUrlOpener(); }

  std::vector<std::string> opened;
};

TEST_F(OpenUrlTest, HandsHttpAndHttpsAddressesToTheOpenerUnchanged) {
  const std::vector<std::string> accepted = {"https://example.org/privacy?lang=en#top", "http://127.0.0.1:8080/",
                                             "HTTPS://EXAMPLE.ORG"};
  for (const auto& url : accepted) EXPECT_TRUE(hh::OpenUrl(url)) << url;
  EXPECT_EQ(opened, accepted);
}

TEST_F(OpenUrlTest, RefusesOtherSchemesAndUnsafeTextWithAWarning) {
  const std::vector<std::string> refused = {"",
                                            "file:///etc/passwd",
                                            "javascript:alert(1)",
                                            "mailto:someone@example.org",
                                            "--help https://example.org",
                                            "https://",
                                            "https://exa mple.org",
                                            "https://example.org/\n--new-window",
                                            "https://user:secret@example.org/"};
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    hh::LogCapture log;
    EXPECT_FALSE(hh::OpenUrl(url));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, hh::LogLevel::Warning);
    EXPECT_TRUE(log.ContainsSubstring("not an http:// or https:// address"));
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, HeadlessOpenerLogsAndRecords) {
  hh::UseHeadlessUrlOpener();
  hh::LogCapture log;
  size_t before = hh::OpenedUrls().size();
  EXPECT_TRUE(hh::OpenUrl("https://example.org/privacy"));
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Open URL: https://example.org/privacy"));
  ASSERT_EQ(hh::OpenedUrls().size(), before + 1);
  EXPECT_EQ(hh::OpenedUrls().back(), "https://example.org/privacy");
}

}  // namespace
