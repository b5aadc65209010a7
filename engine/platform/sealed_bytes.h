// Cache files' common frame: a header (an 8-byte format tag, the key of the inputs the contents were
// made from, the contents' size and checksum) before the contents. Anything that does not match is
// refused with the reason, so a stale or damaged file only costs making the contents again.
#pragma once

#include <cstdint>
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

}  // namespace hh
