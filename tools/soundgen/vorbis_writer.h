// Ogg Vorbis encoding of a generated clip, for the long loops: the game reads them back with its
// Vorbis decoder. Built on libvorbisenc; the same samples always give the same bytes.
#pragma once

#include "tools/soundgen/synth.h"

#include <string>

namespace soundgen {

// Encoder qualities: about 64 kbit/s for stereo, plenty for music, pads and effects; and about
// 45 kbit/s for the ambience beds, whose wind and crickets decode with the same energy in every band
// (within 1 dB above 8 kHz) at two thirds of the size.
inline constexpr float kVorbisQuality = 0.2f;
inline constexpr float kVorbisBedQuality = -0.1f;

// Writes to a temporary file beside the target and renames it over, so no half-written file remains.
bool WriteVorbisFile(const std::string& path, const Sound& sound, float quality, std::string* error);

}  // namespace soundgen
