// The tool commands of `hushhouse`: each prints what a library function found and says how it went in
// its exit status (0 fine, 1 a fault, 2 bad usage). `args`: the words after the command's name.
#pragma once

#include <iostream>
#include <string>
#include <vector>

namespace hh {

// `hushhouse check-scenes [DIR]`: each fault of every *.json in DIR and a summary line; 1 when any
// file has a fault or none was found.
int CheckScenesCommand(const std::string& dir, std::ostream& out = std::cout, std::ostream& err = std::cerr);

// `hushhouse adconfig (--file F | --url U)`: the MonetizationData record that a configuration document
// yields, as one JSON object of its fields in declaration order; unrecognised words as warnings on
// standard error. 1 when the file is unreadable (no record), the document cannot be parsed (the
// record as shipped) or the download failed (the fallback values).
int AdConfigCommand(const std::vector<std::string>& args, std::ostream& out = std::cout, std::ostream& err = std::cerr);

// `hushhouse serve-config FILE [--port P]`: serves the file on loopback until the process is stopped.
int ServeConfigCommand(const std::vector<std::string>& args, std::ostream& out = std::cout,
                       std::ostream& err = std::cerr);

}  // namespace hh
