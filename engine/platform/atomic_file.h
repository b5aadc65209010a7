// Whole-file writes that a crash cannot leave half done: the data goes to "<file>.tmp" in the same
// directory, is fsync'ed and renamed over the file, then the directory is fsync'ed and the platform
// told (the browser's copies the data folder to its storage then). POSIX only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hh {

// On failure returns false with the reason in `error`; the old file is untouched and no temporary
// file is left behind.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::string& error);

// The whole file; false with the reason in `error` when it cannot be read or holds more than
// `limit` bytes (no more than limit + 1 bytes are read).
bool ReadWholeFile(const std::filesystem::path& file, std::string& data, std::string& error,
                   size_t limit = std::string::npos);

}  // namespace hh
