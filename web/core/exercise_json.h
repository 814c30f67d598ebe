#pragma once

#include "grading/exercise.h"
#include "grading/grading.h"
#include "grading/watched_test.h"

#include <string>

namespace zanto::web {

// The detail of every row as the page shows it under the rows, in the order of the tests:
// [{"heading","lines":[...],"firstDifference","plant","pad"}]. firstDifference: the phase a
// watch runs to (null for none). plant (null unless a plant test was graded): the plant's steps
// "points":[[time_s, T, heater], ...] and "expect":{"lo","hi","fromS","toS","settleS"} or null.
// pad (null unless a pad test with a display was graded): "expected" and "found", each
// {"text":"85H","lit":[segment numbers of the high digit],[of the low digit]]}.
std::string exerciseDetailsJson(const Exercise &exercise, const SubmissionResult *result);

// A watched test: {"test","state","note","line","phases"}; state is "running", "met", "notMet"
// or "ended"; note is the row's column "この実行", line the detail's line of it.
std::string watchJson(int test, const WatchedTest &watch, const std::string &note);

} // namespace zanto::web
