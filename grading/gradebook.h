#pragma once

#include "grading/exercise.h"
#include "grading/grading.h"

#include <QRegularExpression>

#include <optional>
#include <string>
#include <vector>

namespace zanto {

// The student a submission belongs to, as the course's gradebook knows them.
struct StudentId {
    std::string id;     // empty when the file name does not give one
    std::string reason; // why not, for the row
};

// The id in a submission's file name (its last part): the first group of the pattern that took
// part in the match, or the whole match; without a pattern the name without its extension.
StudentId studentIdOf(const std::string &file, const std::optional<QRegularExpression> &pattern);

// The file that a course platform's grade import reads, one row per submission in the order
// given, ids[i] belonging to results[i]; a submission without an id is a row with the reason.
// UTF-8 without a byte-order mark, CR LF row ends, fields quoted as RFC 4180 has it.
//   Moodle ("Import grades from CSV"): "ID number", the exercise's title (the grade), "Feedback"
//   (the failed tests, or why the submission could not run or has no id) and "File".
//   Canvas (Gradebook import): "Student" (the file, and the reason when it has no id), "ID",
//   "SIS User ID" (the id), "SIS Login ID", "Section", the exercise's title (the score); the
//   row "Points Possible" gives the exercise's maximum.
std::string moodleCsv(const Exercise &exercise, const std::vector<SubmissionResult> &results,
                      const std::vector<StudentId> &ids);
std::string canvasCsv(const Exercise &exercise, const std::vector<SubmissionResult> &results,
                      const std::vector<StudentId> &ids);

} // namespace zanto
