#pragma once

#include "grading/grading.h"

#include <string>

namespace zanto {

// A submission file as the simulator would load it: a machine-code file (.hex), or a source
// (.asm) translated in memory. Any other name is refused unread.
LoadedProgram loadSubmission(const std::string &path);

// Loads and grades one submission file.
SubmissionResult gradeSubmission(const std::string &path, const Exercise &exercise);

} // namespace zanto
