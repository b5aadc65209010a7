// Cache files: a small header (format tag, input key, size, checksum of what follows) and the packed
// Detour tiles. Anything that does not match is treated as absent, so a stale or damaged file only
// costs a bake; what does match is still checked count by count before Detour sees it.
#include "engine/nav/detour/nav_impl.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/sealed_bytes.h"

namespace hh {
namespace {

constexpr SealTag kTag = {'H', 'H', 'N', 'A', 'V', '0', '2', '\0'};
// Far above any bake (a whole house is well under a megabyte): a larger file is not read at all.
constexpr uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

std::string EncodeCache(uint64_t key, const std::vector<uint8_t>& packed) {
  return Seal(kTag, key, {reinterpret_cast<const char*>(packed.data()), packed.size()});
}

std::optional<std::vector<uint8_t>> DecodeCache(std::string_view bytes, uint64_t key, std::string& error) {
  const std::optional<std::string_view> body = Unseal(bytes, kTag, key, "navigation cache", &error);
  if (!body) return std::nullopt;
  return std::vector<uint8_t>(body->begin(), body->end());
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
