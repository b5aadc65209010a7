// FNV-1a on 64 bits: the same for the same bytes across runs, builds and word sizes, which
// std::hash is not; what on-disk caches are keyed and checked by.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hh {

struct Hasher {
  uint64_t value = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) { Bytes(&v, sizeof v); }
};

inline uint64_t Fnv1a(const void* data, size_t n) {
  Hasher h;
  h.Bytes(data, n);
  return h.value;
}

}  // namespace hh
