// Cache files: a small header (format tag, input key, size) and the Detour tile. Anything that does
// not match is treated as absent, so a stale or damaged file only costs a bake.
#include "engine/nav/detour/nav_impl.h"

#include "engine/platform/atomic_file.h"

#include <cstring>

namespace hh {
namespace {

constexpr char kTag[8] = {'H', 'H', 'N', 'A', 'V', '0', '1', '\0'};

struct Header {
  char tag[8];
  uint64_t key;
  uint64_t size;
};

}  // namespace

std::optional<std::vector<uint8_t>> ReadCachedTile(const std::filesystem::path& file, uint64_t key) {
  std::string bytes, error;
  if (!std::filesystem::exists(file) || !ReadWholeFile(file, bytes, error) || bytes.size() < sizeof(Header))
    return std::nullopt;
  Header h;
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.tag, kTag, sizeof kTag) != 0 || h.key != key || h.size != bytes.size() - sizeof h)
    return std::nullopt;
  return std::vector<uint8_t>(bytes.begin() + sizeof h, bytes.end());
}

bool WriteCachedTile(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& tile,
                     std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  Header h{};
  std::memcpy(h.tag, kTag, sizeof kTag);
  h.key = key;
  h.size = tile.size();
  std::string bytes(sizeof h + tile.size(), '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, tile.data(), tile.size());
  return WriteFileAtomic(file, bytes, error);
}

}  // namespace hh
