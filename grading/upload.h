#pragma once

#include "grading/class_folder.h"

#include <optional>
#include <string>
#include <vector>

namespace zanto {

// What a course autograder makes of one student's upload (the files of a zip as the platform
// unpacked them): the one program to grade, or why there is none, in words for the student.
struct UploadChoice {
    std::optional<SubmissionEntry> graded; // its note says what was set aside or paired
    std::string error;                     // empty when one is graded
};

// Whether an entry is one a zip program adds beside the real files: anything under __MACOSX/
// and the AppleDouble companions ._NAME, which hold a file's attributes, not a program.
bool isZipCompanion(const SubmissionEntry &entry);

// One program is graded as it is; PROG.asm with the PROG.hex the assembler wrote from it is
// graded as the source; zip companions are set aside with a line that says so. None, or two
// programs that are not such a pair, is an error naming every file.
UploadChoice chooseUpload(const std::vector<SubmissionEntry> &entries);

} // namespace zanto
