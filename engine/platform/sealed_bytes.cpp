#include "engine/platform/sealed_bytes.h"

#include "engine/platform/stable_hash.h"

#include <cstring>

namespace hh {
namespace {

struct Header {
  char tag[8];
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};

}  // namespace

std::string Seal(const SealTag& tag, uint64_t key, std::string_view contents) {
  Header h{};
  std::memcpy(h.tag, tag, sizeof h.tag);
  h.key = key;
  h.size = contents.size();
  h.checksum = Fnv1a(contents.data(), contents.size());
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(contents);
  return bytes;
}

std::optional<std::string_view> Unseal(std::string_view bytes, const SealTag& tag, uint64_t key,
                                       std::string_view what, std::string* error) {
  Header h;
  std::string fault;
  if (bytes.size() < sizeof h) {
    fault = "shorter than its header";
  } else {
    std::memcpy(&h, bytes.data(), sizeof h);
    const std::string_view body = bytes.substr(sizeof h);
    if (std::memcmp(h.tag, tag, sizeof h.tag) != 0) fault = "not a " + std::string(what) + " of this format";
    else if (h.key != key) fault = "baked from other inputs";
    else if (h.size != body.size()) fault = "its size does not match its header (cut short or grown)";
    else if (h.checksum != Fnv1a(body.data(), body.size())) fault = "its checksum does not match";
    else return body;
  }
  if (error) *error = fault;
  return std::nullopt;
}

}  // namespace hh
