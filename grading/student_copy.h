#pragma once

#include "grading/exercise.h"

#include <string>
#include <string_view>

namespace zanto {

// The exercise file students get: the teacher's file with its hidden tests left out and counted
// in "student_copy" (how many, and their points), everything else as the teacher wrote it.
struct StudentCopy {
    std::string json;  // the copy's text; empty when refused
    std::string error; // names the file and the key, as the grader's messages do
};

// teacherJson is read with parseExercise; the file layer gives its own reading of the file (with
// a reference solution beside it) as read.
StudentCopy makeStudentCopy(std::string_view teacherJson, const std::string &fileName);
StudentCopy makeStudentCopy(std::string_view teacherJson, const std::string &fileName,
                            const ExerciseRead &read);

} // namespace zanto
