#pragma once

namespace zanto {

// The program beside zanto-cli that runs `zanto-cli grade` and `zanto-cli exercise`.
inline constexpr const char *kGraderProgram = "zanto-grader";

// zanto-cli's exit status when the grader cannot be started: that of a command that could not
// run at all (a bad argument or exercise file), so that no script takes it for a grade.
inline constexpr int kGraderMissing = 2;

} // namespace zanto
