#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

// zanto-cli asm FILE: the assembler's translation without its window. The machine-code and log
// files go beside the source, named as the window names them (last three characters of the file
// name replaced by "hex" and "log"). Every error and warning goes to standard error as
// FILE:LINE:COLUMN: error: TEXT (or warning:), lines and columns counted in characters from 1;
// with --json, standard output gets them as one JSON record a line instead, and a last record
// with the outcome.
// Exit status: 0 machine-code file written; 1 errors in the source (log written, no machine-code
// file); 2 bad arguments; 3 source refused (unreadable, empty, too long, binary, name too short);
// 4 an output file could not be written.
int asmCommand(const std::vector<std::string> &args);
int asmCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

inline constexpr const char *kAsmUsage = "usage: zanto-cli asm [--json] FILE.asm";

} // namespace zanto
