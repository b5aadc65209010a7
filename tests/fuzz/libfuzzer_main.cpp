// libFuzzer's entry, bound to one target per executable by HH_FUZZ_TARGET (fuzz::Prefs and so on).
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return HH_FUZZ_TARGET(data, size); }
