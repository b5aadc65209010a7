// The analytics service's SDK as the game calls it: initialise; custom events with a name and an
// optional 32-bit float value; progression events with a status and one or two names. A binding (the
// stand-in in sdk/analytics) implements AnalyticsSdk. Main thread only. Depends on std.
#pragma once

#include <string_view>

namespace sdk::analytics {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Initialize() = 0;
  virtual void CustomEvent(std::string_view name) = 0;
  virtual void CustomEvent(std::string_view name, float value) = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view name1, std::string_view name2) = 0;
};

}  // namespace sdk::analytics
