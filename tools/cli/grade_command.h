#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

// zanto-cli grade EXERCISE.json SUBMISSION... [--json | --gradescope] [--junit FILE]
//                 [--html FILE] [--csv FILE] [--moodle FILE] [--canvas FILE] [--id-pattern REGEX]
//                 [--seed-by-name] [--plot DIR] [--jobs N] [--]
// Grades every submission (files, or folders searched for *.asm and *.hex) against the
// exercise's tests, on all cores, and reports in the order the files were given.
// Exit status: 0 every submission got full marks, 1 any lost points (or could not run),
// 2 a bad argument, a bad exercise file, or a report that could not be written.
struct GradeConsole {
    // A progress line on standard error, for a run that takes longer than progressAfter, only
    // where someone watches it.
    bool errorIsTerminal = false;
    std::chrono::milliseconds progressAfter{1000};
    // The plot module to load when a plot is drawn; empty: the one beside the program.
    std::string plotModule;
};
int gradeCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                 const GradeConsole &console = {});

inline constexpr const char *kGradeUsage =
    "usage: zanto-cli grade EXERCISE.json SUBMISSION... [--json | --gradescope] [--junit FILE]\n"
    "                       [--html FILE] [--csv FILE] [--moodle FILE] [--canvas FILE]\n"
    "                       [--id-pattern REGEX] [--seed-by-name] [--plot DIR] [--jobs N]\n"
    "                       [--lang en|ja] [--]";

} // namespace zanto
