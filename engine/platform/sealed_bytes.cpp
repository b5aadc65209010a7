/*
 * Writes and reads contents behind a fixed-size header, either as one buffer in memory or piece by
 * piece from a file. Both ways of reading pass the header through HeaderFault and then compare an
 * FNV-1a hash of the contents with the stored one. The file reader keeps its progress between
 * calls: Open records the expected size and checksum, Take hashes and counts down, and Finish
 * drains the remainder so that the hash covers the whole contents.
 */
#include "engine/platform/sealed_bytes.h"

#include <algorithm>
#include <cstring>

namespace hh {
namespace {

// Copied to and from storage as raw bytes, so the order and width of the fields are the format
// itself: four fields of 8 bytes, 32 in all, in the machine's own byte order.
struct Header {
  char tag[8];
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};

// Why a header does not frame `size` bytes of contents for this tag and key; empty when it does.
std::string HeaderFault(const Header& h, const SealTag& tag, uint64_t key, uint64_t size, std::string_view what) {
  if (std::memcmp(h.tag, tag, sizeof h.tag) != 0) return "not a " + std::string(what) + " of this format";
  if (h.key != key) return "baked from other inputs";
  if (h.size != size) return "its size does not match its header (cut short or grown)";
  return {};
}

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
    fault = HeaderFault(h, tag, key, body.size(), what);
    if (fault.empty() && h.checksum != Fnv1a(body.data(), body.size())) fault = "its checksum does not match";
    // The view points into the caller's bytes, which must outlive it.
    if (fault.empty()) return body;
  }
  if (error) *error = fault;
  return std::nullopt;
}

SealedFileReader::~SealedFileReader() {
  if (file_) std::fclose(file_);
}

bool SealedFileReader::Open(const std::filesystem::path& file, const SealTag& tag, uint64_t key,
                            std::string_view what, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::error_code ec;
  const uintmax_t bytes = std::filesystem::file_size(file, ec);
  file_ = ec ? nullptr : std::fopen(file.c_str(), "rb");
  if (!file_) return fail("cannot open " + file.string());
  Header h;
  if (bytes < sizeof h || std::fread(&h, sizeof h, 1, file_) != 1) return fail("shorter than its header");
  // The subtraction cannot wrap, because files shorter than the header were refused just above.
  if (std::string fault = HeaderFault(h, tag, key, bytes - sizeof h, what); !fault.empty()) return fail(fault);
  left_ = h.size;
  checksum_ = h.checksum;
  return true;
}

bool SealedFileReader::Take(void* to, size_t n) {
  if (!file_ || n > left_ || std::fread(to, 1, n, file_) != n) return false;
  hash_.Bytes(to, n);
  left_ -= n;
  return true;
}

bool SealedFileReader::Finish(std::string* error) {
  char rest[16384];
  // With 40000 bytes left this takes 16384, 16384 and 7232. A failed Take leaves left_ above zero,
  // which ends the loop and is reported as a size fault.
  while (left_ && Take(rest, static_cast<size_t>(std::min<uint64_t>(left_, sizeof rest)))) {}
  const char* fault = left_ ? "its size does not match its header (cut short or grown)"
                      : hash_.value != checksum_ ? "its checksum does not match" : nullptr;
  if (fault && error) *error = fault;
  return !fault;
}

}  // namespace hh
