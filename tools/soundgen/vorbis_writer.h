// Ogg Vorbis encoding of a generated clip, for the long loops: the game reads them back with its
// Vorbis decoder. Built on libvorbisenc; the same samples always give the same bytes.
#pragma once

#include "tools/soundgen/synth.h"

#include <string>

namespace soundgen {

// Writes to a temporary file beside the target and renames it over, so no half-written file remains.
bool WriteVorbisFile(const std::string& path, const Sound& sound, std::string* error);

}  // namespace soundgen
