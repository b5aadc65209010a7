#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Debug lines (per-frame traces) reach every sink, which decide for themselves, and standard error
// only once verbose is asked for; the other levels always reach both.
TEST(Log, DebugLinesReachSinksAndStandardErrorOnlyWhenVerbose) {
  hh::LogCapture log;
  testing::internal::CaptureStderr();
  hh::Log::Debug("TargetIn check");
  hh::Log::Info("Write Text");
  std::string quiet = testing::internal::GetCapturedStderr();
  EXPECT_EQ(quiet.find("TargetIn check"), std::string::npos) << quiet;
  EXPECT_NE(quiet.find("[info] Write Text"), std::string::npos) << quiet;

  hh::Log::SetVerbose(true);
  EXPECT_TRUE(hh::Log::Verbose());
  testing::internal::CaptureStderr();
  hh::Log::Debug("item available");
  std::string verbose = testing::internal::GetCapturedStderr();
  hh::Log::SetVerbose(false);
  EXPECT_NE(verbose.find("[debug] item available"), std::string::npos) << verbose;

  EXPECT_TRUE(log.Contains(hh::LogLevel::Debug, "TargetIn check"));
  EXPECT_TRUE(log.Contains(hh::LogLevel::Debug, "item available"));
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Write Text"));
  EXPECT_STREQ(hh::LogLevelName(hh::LogLevel::Debug), "debug");
}

}  // namespace
