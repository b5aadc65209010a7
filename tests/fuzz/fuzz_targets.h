// Entry points for fuzzing the game's hostile inputs: each takes one input, runs it through the code
// that reads that kind of file or document, and aborts when an invariant of the result breaks (the
// sanitizers catch the rest). libFuzzer drives them in the fuzz build (libfuzzer_main.cpp); the
// replay test runs the seed corpora and every saved crash through them in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

int Prefs(const uint8_t* data, size_t size);     // the preference file and the progress record in it
int AdConfig(const uint8_t* data, size_t size);  // the remote configuration document and its mapping
int Scene(const uint8_t* data, size_t size);     // scene files: shape, templates, fields, references
int Script(const uint8_t* data, size_t size);    // the automation script
int AdSim(const uint8_t* data, size_t size);     // the ad simulation settings
int NavCache(const uint8_t* data, size_t size);  // the navigation mesh cache

struct NamedTarget {
  const char* name;  // also the folder of its corpus and crashes
  Target run;
};
const std::vector<NamedTarget>& Targets();

// A directory of this process's own for inputs that must be files; emptied by the caller.
const std::string& ScratchDir();

// Ends the process loudly when an invariant breaks, in every build type.
void Require(bool condition, const char* what);

}  // namespace fuzz
