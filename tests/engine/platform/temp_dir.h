// The platform tests' name for the shared scratch folder of one test.
#pragma once

#include "tests/support/scratch_dir.h"

using TempDir = hh::testing::ScratchDir;
