// What the ad SDKs' full-screen ads mean to the rest of the app: whether one covers the screen now,
// and holding a running video while the app is away. A binding implements AdScreen over whichever
// networks it has. Depends on std.
#pragma once

namespace sdk {

class AdScreen {
 public:
  virtual ~AdScreen() = default;
  virtual bool ShowingFullScreen() const = 0;
  // While the app is in the background a running video holds where it is, until SetPaused(false).
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace sdk
