// The SDK bindings the game talks to, handed in by the app before the first scene (sdk/all wires the
// stand-ins in). Game code reaches the SDKs only through these interfaces. Depends on std.
#pragma once

#include "sdk/api/ad_screen.h"
#include "sdk/api/analytics.h"
#include "sdk/api/primary_ads.h"
#include "sdk/api/video_ads.h"

namespace sdk {

struct Sdks {
  primary::PrimaryAdsSdk* primary = nullptr;
  video::VideoAdsSdk* video = nullptr;
  analytics::AnalyticsSdk* analytics = nullptr;
  AdScreen* screen = nullptr;
};

// The bindings in use; all null until the app hands them in.
inline Sdks& Bound() {
  static Sdks sdks;
  return sdks;
}
inline void Use(const Sdks& sdks) { Bound() = sdks; }

// A full-screen ad covers the screen now; false with no binding.
inline bool FullScreenAdShowing() { return Bound().screen && Bound().screen->ShowingFullScreen(); }

}  // namespace sdk
