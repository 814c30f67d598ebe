#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

// zanto-cli run FILE [--input HH] [--max-phases N] [--break ADDR]... [--back N] [--trace] [--json]
//                   [--stats] [--device plant[:SECONDS]]
// --stats adds the phases and instructions run and how often each instruction ran.
// Exit status: 0 stopped at FFH (or the device's time run out), 2 phase limit reached, 4 stopped
// before a fetch from a breakpoint, 1 bad file or argument. --back N then steps the machine back
// N phases and reports that state; the status still says how the run stopped.
int runCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

inline constexpr const char *kRunUsage =
    "usage: zanto-cli run FILE [--input HH] [--max-phases N] [--break ADDR]... [--back N]\n"
    "                     [--trace] [--json] [--stats] [--device plant[:SECONDS]]";

} // namespace zanto
