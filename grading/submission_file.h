#pragma once

#include "grading/class_folder.h"
#include "grading/grading.h"

#include <string>

namespace zanto {

// A submission file as the simulator would load it: a machine-code file (.hex), or a source
// (.asm) translated in memory. Any other name is refused unread, and so is anything but a
// regular file: a pipe or a device is never opened for reading.
LoadedProgram loadSubmission(const std::string &path);

// The same for an entry of a class: a refused entry loads as its reason.
LoadedProgram loadSubmission(const SubmissionEntry &entry);

// Loads and grades one submission file.
SubmissionResult gradeSubmission(const std::string &path, const Exercise &exercise);
// Loads and grades one entry of a class, named in the result as it was found.
SubmissionResult gradeSubmission(const SubmissionEntry &entry, const Exercise &exercise);

} // namespace zanto
