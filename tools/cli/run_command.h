#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

// zanto-cli run FILE [--input HH] [--max-phases N] [--trace] [--json] [--device plant[:SECONDS]]
// Exit status: 0 stopped at FFH (or the device's time run out), 2 phase limit reached, 1 bad
// file or argument.
int runCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

inline constexpr const char *kRunUsage =
    "usage: zanto-cli run FILE [--input HH] [--max-phases N] [--trace] [--json]\n"
    "                     [--device plant[:SECONDS]]";

} // namespace zanto
