// Scratch names for tests: CTest runs test cases of one binary as parallel processes, so a fixed
// temporary path would be shared by cases that run at the same time.
#pragma once

#include <unistd.h>

#include <string>

namespace hh::testing {

inline std::string PerProcess(const std::string& name) { return name + "-" + std::to_string(::getpid()); }

}  // namespace hh::testing
