// Cache files' common frame: a header (an 8-byte format tag, the key of the inputs the contents were
// made from, the contents' size and checksum) before the contents. Anything that does not match is
// refused with the reason, so a stale or damaged file only costs making the contents again.
#pragma once

#include "engine/platform/stable_hash.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

using SealTag = char[8];

std::string Seal(const SealTag& tag, uint64_t key, std::string_view contents);
// The contents, or nullopt with *error set: "shorter than its header", "not a <what> of this format",
// "baked from other inputs", "its size does not match its header (cut short or grown)", "its
// checksum does not match".
std::optional<std::string_view> Unseal(std::string_view bytes, const SealTag& tag, uint64_t key,
                                       std::string_view what, std::string* error);

// The same frame read from a file piece by piece, for contents too large to hold twice (the file's
// bytes beside what they are decoded into). Open checks the header against the file's size; Take
// reads on, hashing as it goes; Finish reads what is left and checks the checksum. Each gives false
// with *error set as Unseal would, so what was taken counts only once Finish agrees.
class SealedFileReader {
 public:
  SealedFileReader() = default;
  ~SealedFileReader();
  SealedFileReader(const SealedFileReader&) = delete;
  SealedFileReader& operator=(const SealedFileReader&) = delete;

  bool Open(const std::filesystem::path& file, const SealTag& tag, uint64_t key, std::string_view what,
            std::string* error);
  bool Take(void* to, size_t n);  // false past the contents' end or when the file cannot be read
  uint64_t Left() const { return left_; }
  bool Finish(std::string* error);

 private:
  std::FILE* file_ = nullptr;
  uint64_t left_ = 0;
  uint64_t checksum_ = 0;
  Hasher hash_;
};

}  // namespace hh
