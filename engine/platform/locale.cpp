#include "engine/platform/locale.h"

#include <cstdlib>
#include <sstream>

namespace hh {

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> out;
  auto add = [&](const std::string& locale) {
    if (!locale.empty() && locale != "C" && locale != "POSIX" && locale.rfind("C.", 0) != 0) out.push_back(locale);
  };
  // LANGUAGE is a list in order of preference; the others name one locale each, strongest first.
  if (const char* list = std::getenv("LANGUAGE")) {
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ':');) add(item);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name)) add(value);
  return out;
}

}  // namespace hh
