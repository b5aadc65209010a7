// 3D math for the runtime and the game: vectors, quaternions, look rotation, slerp, random numbers.
// Built on glm; angles are degrees at this interface unless a name says radians.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace hh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};  // the local axis a camera or agent faces along
inline constexpr Vec3 kRight{1, 0, 0};

Quat QuatIdentity();
Quat EulerDegrees(Vec3 degrees);          // applied Z, then X, then Y, as a first-person view expects
Vec3 ToEulerDegrees(const Quat& q);       // inverse of EulerDegrees, each angle in [0, 360)
Quat LookRotation(Vec3 forward, Vec3 up = kUp);  // +Z along forward
Quat Slerp(const Quat& a, const Quat& b, float t);
float AngleBetween(const Quat& a, const Quat& b);  // degrees
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Distance(Vec3 a, Vec3 b);
Vec3 Normalized(Vec3 v);                  // zero stays zero
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);

// Deterministic uniform random numbers; the game's stream is seeded by --seed.
class Random {
 public:
  static void Seed(uint64_t seed);
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static float Value();  // [0, 1]
};

}  // namespace hh
