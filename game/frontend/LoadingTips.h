// LoadingTips: the loading screen shows one of its tips, the next one on each visit, so a player who
// waits often reads them all. Depends on engine/core, engine/ui (Text).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class LoadingTips : public hh::Component {
 public:
  hh::Ref<hh::Text> text;
  std::vector<std::string> tips;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("tips", tips);
  }

  void OnStart() override;

 private:
  static inline size_t visits_ = 0;  // across visits of the loading screen in this run
};
