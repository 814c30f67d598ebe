#pragma once

#include "grading/exercise.h"
#include "grading/grading.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// The class as a spreadsheet reads it: a header row, then one row per submission with file,
// score, max, the points of each test in the exercise's order, and error. UTF-8 with a
// byte-order mark (without it spreadsheet programs take the Japanese for another encoding),
// CR LF after every row, fields quoted as RFC 4180 has it.
std::string csvReport(const Exercise &exercise, const std::vector<SubmissionResult> &results);

// One text field: quoted when it holds a comma, a quote or a line end, quotes doubled. A text
// that a spreadsheet would take for a formula (=, +, -, @ or a tab first) gets an apostrophe
// before it, so that a file named =HYPERLINK(...) shows as the text it is.
std::string csvText(std::string_view text);

} // namespace zanto
