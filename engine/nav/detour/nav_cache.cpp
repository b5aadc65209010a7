// Cache files: a small header (format tag, input key, size, checksum of what follows) and the packed
// Detour tiles. Anything that does not match is treated as absent, so a stale or damaged file only
// costs a bake; what does match is still checked count by count before Detour sees it.
#include "engine/nav/detour/nav_impl.h"

#include "engine/platform/atomic_file.h"

#include <cstring>

namespace hh {
namespace {

constexpr char kTag[8] = {'H', 'H', 'N', 'A', 'V', '0', '2', '\0'};
// Far above any bake (a whole house is well under a megabyte): a larger file is not read at all.
constexpr uintmax_t kMaxFileBytes = 64u << 20;

struct Header {
  char tag[8];
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};

}  // namespace

std::string EncodeCache(uint64_t key, const std::vector<uint8_t>& packed) {
  Header h{};
  std::memcpy(h.tag, kTag, sizeof kTag);
  h.key = key;
  h.size = packed.size();
  h.checksum = Fnv1a(packed.data(), packed.size());
  std::string bytes(sizeof h + packed.size(), '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  if (!packed.empty()) std::memcpy(bytes.data() + sizeof h, packed.data(), packed.size());
  return bytes;
}

std::optional<std::vector<uint8_t>> DecodeCache(std::string_view bytes, uint64_t key, std::string& error) {
  Header h;
  if (bytes.size() < sizeof h) {
    error = "shorter than its header";
    return std::nullopt;
  }
  std::memcpy(&h, bytes.data(), sizeof h);
  const std::string_view body = bytes.substr(sizeof h);
  const char* fault = nullptr;
  if (std::memcmp(h.tag, kTag, sizeof kTag) != 0) fault = "not a navigation cache of this format";
  else if (h.key != key) fault = "baked from other inputs";
  else if (h.size != body.size()) fault = "its size does not match its header (cut short or grown)";
  else if (h.checksum != Fnv1a(body.data(), body.size())) fault = "its checksum does not match";
  if (fault) {
    error = fault;
    return std::nullopt;
  }
  return std::vector<uint8_t>(body.begin(), body.end());
}

bool ReadCacheFile(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  if (size > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return false;
  }
  return ReadWholeFile(file, bytes, error);
}

bool WriteCacheFile(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& packed,
                    std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  return WriteFileAtomic(file, EncodeCache(key, packed), error);
}

}  // namespace hh
