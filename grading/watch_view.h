#pragma once

#include "common/translate.h"
#include "grading/exercise.h"
#include "grading/grading.h"
#include "grading/watched_test.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// The texts of a watched test and of a row's detail, which the desktop's exercise window and the
// page's both show.

// The column "この実行" of the watched row: how the run goes. device names where a plant test's
// temperature is to be seen.
std::string watchNoteText(const WatchedTest &watch, const std::string &device);

// The line under the rows once a watch is set up: "「NAME」を用意しました．...", and for a pad
// test how its keys are played.
std::string watchPreparedText(const ExerciseTest &test, const WatchedTest &watch);

// The box when memory was edited since the words a watch would load.
inline constexpr std::string_view kWatchAfterEdit =
    QT_TRANSLATE_NOOP("Exercise", "メモリの語が「採点」のあとで変わっています．\n"
                                  "もう一度「採点」(F8) してから，テストを見てください．");

// The selected row in full: its heading "NAME (POINTS 点)" and lines: not graded yet, the error,
// or the verdict with what was expected and found, and a pad test's display byte expected and
// found.
struct TestDetailTexts {
    std::string heading;
    std::vector<std::string> lines;
};
TestDetailTexts testDetailTexts(const ExerciseTest &test, const TestResult *result);
// The line of the detail for the watched row.
std::string watchDetailLine(const std::string &note);

} // namespace zanto
