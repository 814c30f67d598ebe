#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

// zanto-cli exercise student-copy EXERCISE.json -o COPY.json
// Writes the exercise file students get: the hidden tests left out, their number and points
// kept. The copy is written whole or not at all, and never over the teacher's file.
// Exit status: 0 written; 2 a bad argument, an exercise file with a mistake, or a write failed.
int exerciseCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

inline constexpr const char *kExerciseUsage =
    "usage: zanto-cli exercise student-copy EXERCISE.json -o COPY.json";

} // namespace zanto
