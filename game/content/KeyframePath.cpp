/*
 * Activation rewinds the path and applies the first pose at once, without waiting for an update;
 * each update then adds the frame's time and poses again. PositionAt and RotationAt both rely on
 * Segment to find the pair of keys around a time. The keys must be in time order, because the
 * search stops at the first key later than t.
 */
#include "game/content/KeyframePath.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace {

float SmoothStep(float t) { return t * t * (3 - 2 * t); }

// Catmull-Rom through p1 and p2, with p0 and p3 shaping the tangents.
hh::Vec3 CatmullRom(hh::Vec3 p0, hh::Vec3 p1, hh::Vec3 p2, hh::Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void KeyframePath::OnEnable() {
  elapsed = 0;
  Apply();
}

void KeyframePath::OnUpdate() {
  // The test comes before the time is added, so the frame that passes the end still sets the last
  // key's pose; after it the transform is left alone.
  if (elapsed > Length()) return;
  elapsed += time().Delta();
  Apply();
}

int KeyframePath::Segment(float t, float& fraction) const {
  fraction = 0;
  if (keys.size() < 2 || t <= keys.front().time) return -1;
  // With keys at 0, 2 and 4, t = 3 gives segment 1 and fraction 0.5, while t = 5 leaves the loop
  // and gives segment 1 with fraction 1, the last key.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    if (t < keys[i + 1].time) {
      const float span = keys[i + 1].time - keys[i].time;
      fraction = span > 0 ? (t - keys[i].time) / span : 1.0f;
      return static_cast<int>(i);
    }
  }
  fraction = 1;
  return static_cast<int>(keys.size()) - 2;
}

hh::Vec3 KeyframePath::PositionAt(float t) const {
  if (keys.empty()) return {0, 0, 0};
  float f = 0;
  const int s = Segment(t, f);
  if (s < 0) return keys.front().position;
  const size_t i = static_cast<size_t>(s), last = keys.size() - 1;
  // The first and last segments have no outer neighbour, so their own end key stands in for it.
  const hh::Vec3 p0 = keys[i == 0 ? 0 : i - 1].position, p1 = keys[i].position;
  const hh::Vec3 p2 = keys[i + 1].position, p3 = keys[std::min(i + 2, last)].position;
  if (p1 == p2) return p1;  // a hold stays put instead of swinging through its neighbours' tangents
  return CatmullRom(p0, p1, p2, p3, f);
}

hh::Quat KeyframePath::RotationAt(float t) const {
  if (keys.empty()) return hh::Quat{1, 0, 0, 0};
  float f = 0;
  const int s = Segment(t, f);
  if (s < 0) return hh::EulerDegrees(keys.front().rotation);
  const size_t i = static_cast<size_t>(s);
  return hh::Slerp(hh::EulerDegrees(keys[i].rotation), hh::EulerDegrees(keys[i + 1].rotation), SmoothStep(f));
}

void KeyframePath::Apply() {
  if (keys.empty()) return;
  hh::Transform& moved = target ? target->transform() : transform();
  moved.localPosition = PositionAt(elapsed);
  moved.localRotation = RotationAt(elapsed);
}
