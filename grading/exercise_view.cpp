#include "grading/exercise_view.h"

#include "common/translate.h"
#include "grading/grade_report.h"

namespace zanto {

std::string scoreOfMaxText(double score, double max)
{
    return scoreText(score) + "/" + scoreText(max);
}

std::string exerciseCaption(std::string_view fileName, const SubmissionResult *result)
{
    std::string text = translate("Exercise", "課題 — ");
    text += fileName;
    if (result)
        text += " — " + scoreOfMaxText(result->score, result->max);
    return text;
}

std::string exerciseTitle(const Exercise &exercise)
{
    return exercise.title.empty() ? "(untitled exercise)" : exercise.title;
}

TestRowTexts testRowTexts(const ExerciseTest &test, const TestResult *result)
{
    TestRowTexts row;
    row.name = test.name;
    if (!result) {
        row.points = "-/" + scoreText(test.points);
        return row;
    }
    row.passed = result->passed;
    row.lamp = result->passed ? translate("Exercise", "合格") : translate("Exercise", "不合格");
    row.points = scoreOfMaxText(result->points, result->maxPoints);
    if (!result->passed) {
        row.expected = result->expected;
        row.found = result->error.empty() ? result->found : result->error;
    }
    return row;
}

std::string gradedMemoryText(const SubmissionResult &result)
{
    return fill(translate("Exercise", "メモリの語 (00H〜1DH) を採点しました: %1 点中 %2 点．"),
                {scoreText(result.max), scoreText(result.score)});
}

std::string hiddenTestsText(const SubmissionResult &result)
{
    if (!result.notGraded || result.notGraded->count == 0)
        return {};
    return fill(translate("Exercise", "隠しテスト %1 件 (%2 点) は提出後に採点されます"),
                {std::to_string(result.notGraded->count), scoreText(result.notGraded->points)});
}

} // namespace zanto
