// `hushhouse adconfig (--file F | --url U)`: prints the MonetizationData record that a configuration
// document yields, as one JSON object of its 27 fields in declaration order. Words that no rule
// recognises are listed as warnings on standard error; a document that cannot be parsed prints the
// record as shipped and names the fault on standard error (status 1); a failed download prints the
// fallback values, as the game would use them, and says why on standard error (status 1). Bad usage:
// status 2.
// Depends on the configuration loader's rules and JSON records.
#pragma once

#include <iostream>
#include <string>
#include <vector>

// `args`: the words after "adconfig".
int AdConfigMain(const std::vector<std::string>& args, std::ostream& out = std::cout, std::ostream& err = std::cerr);
