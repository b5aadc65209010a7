// The languages the device's user prefers, most wanted first, as the system gives them ("es_ES.UTF-8",
// "pt-BR"). On a desktop they come from the locale variables; "C" and "POSIX" name none.
#pragma once

#include <string>
#include <vector>

namespace hh {

std::vector<std::string> PreferredLanguages();

}  // namespace hh
