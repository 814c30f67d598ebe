#pragma once

#include "common/translate.h"
#include "grading/exercise.h"
#include "grading/grading.h"

#include <optional>
#include <string>
#include <string_view>

namespace zanto {

// The texts of the exercise window, which the desktop window and the web page both show: its
// caption, the exercise's title, one row per test and the line after a grading. Points are
// written as zanto-cli grade prints them.

// "SCORE/MAX" as zanto-cli grade counts them.
std::string scoreOfMaxText(double score, double max);

// "課題 — FILE — SCORE/MAX", and "課題 — FILE" while there is no result.
std::string exerciseCaption(std::string_view fileName, const SubmissionResult *result);

// The exercise's title, or "(untitled exercise)" as the grading table names one without.
std::string exerciseTitle(const Exercise &exercise);

// One test's row: before grading (result null) an empty lamp and "-/POINTS"; after it the lamp
// "合格" or "不合格", "EARNED/POINTS", and for a failed test what was expected and what was
// found (the submission's error when it could not run), as zanto-cli grade --json gives them.
struct TestRowTexts {
    std::optional<bool> passed; // nothing before grading
    std::string lamp;
    std::string points;
    std::string name;
    std::string expected;
    std::string found;
};
TestRowTexts testRowTexts(const ExerciseTest &test, const TestResult *result);

// The line under the rows once an exercise is open, and after a grading: "メモリの語 (00H〜1DH)
// を採点しました: MAX 点中 SCORE 点．"
inline constexpr std::string_view kGradePrompt =
    QT_TRANSLATE_NOOP("Exercise", "「採点」(F8) で，いまメモリにある語を採点します．");
std::string gradedMemoryText(const SubmissionResult &result);
// Its own line after a grading from a students' copy: "隠しテスト N 件 (M 点) は提出後に採点されま
// す"; empty when nothing was left out.
std::string hiddenTestsText(const SubmissionResult &result);

// The boxes of the menu "課題": an exercise file with a mistake (the line zanto-cli grade prints
// for it follows), and "採点" with no exercise open.
inline constexpr std::string_view kExerciseNotOpened =
    QT_TRANSLATE_NOOP("Exercise", "課題ファイルを開けませんでした．");
inline constexpr std::string_view kNoExerciseOpen = QT_TRANSLATE_NOOP(
    "Exercise", "課題が開かれていません．\n「課題を開く...」で課題ファイルを開いてください．");

} // namespace zanto
