#include "engine/core/object.h"

#include <atomic>

namespace hh {
namespace {
std::atomic<uint64_t> nextObjectId{1};
const char kToken = 0;
}  // namespace

// The token owns nothing; only its control block matters to Refs.
Object::Object() : life_(std::shared_ptr<const char>(&kToken, [](const char*) {})), id_(nextObjectId++) {}

Object::~Object() = default;

}  // namespace hh
