#pragma once

#include "grading/grading.h"

#include <optional>
#include <string>
#include <vector>

namespace zanto {

// A student's upload of PROG.asm together with the PROG.hex that the assembler wrote beside it.
// Given the two names (in either order), the index of the source among them when they are such a
// pair: one folder, one stem, one .asm and one .hex (stem and suffixes in any letter case).
std::optional<std::size_t> sourceOfPair(const std::vector<std::string> &names);

// Empty when the machine code holds the words the source assembles to; otherwise why the two
// are different programs, naming both.
std::string pairDifference(const LoadedProgram &source, const std::string &sourceName,
                           const LoadedProgram &machineCode, const std::string &machineCodeName);

} // namespace zanto
