/*
 * Provides rotation, interpolation and random helpers on top of glm. EulerDegrees and
 * ToEulerDegrees must keep the same Y * X * Z order, or angles would not survive a round trip. All
 * random draws share one engine with a fixed starting seed, so results depend on the order of
 * calls across the program.
 */
#include "engine/math/math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace hh {

Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

Quat EulerDegrees(Vec3 d) {
  Vec3 r = glm::radians(d);
  Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& q) {
  // Decompose q = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes by column first, so this is column 2, row 1, which holds -sin(x).
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about 0.8 degrees of straight up or down, Y and Z turn about nearly the same axis, so
    // the whole turn goes to Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330.
    float w = std::fmod(deg, 360.0f);
    return w < 0 ? w + 360.0f : w;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return QuatIdentity();
  Vec3 f = glm::normalize(forward);
  Vec3 u = up;
  // An up vector parallel to forward would make the cross product zero, so another axis stands in.
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = std::abs(f.y) < 0.9f ? kUp : Vec3(0, 0, 1);
  Vec3 r = glm::normalize(glm::cross(u, f));
  Vec3 u2 = glm::cross(f, r);
  glm::mat3 m(r, u2, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

float AngleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
  // domain.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
Vec3 Normalized(Vec3 v) {
  float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec3(0);
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(12345);
  return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }
float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
int Random::Range(int lo, int hi) {
  // An empty range returns lo without using up a draw.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Engine());
}

}  // namespace hh
