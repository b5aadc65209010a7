// Linked into every test program: a fresh engine context for each test case, built before the case's
// fixture and dropped after it.
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <optional>

namespace hh::testing {
namespace {

std::optional<Engine>& Context() {
  static std::optional<Engine> engine;
  return engine;
}

class FreshEngine : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Context().emplace();
    StartCaseAsTheApp(Context()->runtime());
  }
  void OnTestEnd(const ::testing::TestInfo&) override { Context().reset(); }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
  return true;
}();

}  // namespace

Engine& CurrentEngine() { return *Context(); }

void RenewEngine() {
  Context().reset();
  Context().emplace();
  StartCaseAsTheApp(Context()->runtime());
}

}  // namespace hh::testing
