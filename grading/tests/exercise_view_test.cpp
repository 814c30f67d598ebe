// The exercise window's texts, which the desktop window and the web page take from one place.
#include "grading/exercise_view.h"

#include <gtest/gtest.h>

using namespace zanto;

TEST(ExerciseView, CaptionNamesTheFileAndTheScoreOnceGraded)
{
    EXPECT_EQ(exerciseCaption("countdown-exercise.json", nullptr),
              "課題 — countdown-exercise.json");
    const struct {
        double score, max;
        const char *caption;
    } cases[] = {
        {2, 6, "課題 — hw.json — 2/6"},
        {0, 0, "課題 — hw.json — 0/0"},
        {2.5, 3.75, "課題 — hw.json — 2.5/3.75"},
        {1e6, 1e6, "課題 — hw.json — 1000000/1000000"},
    };
    for (const auto &c : cases) {
        SubmissionResult result;
        result.score = c.score;
        result.max = c.max;
        EXPECT_EQ(exerciseCaption("hw.json", &result), c.caption);
    }
}

TEST(ExerciseView, RowsShowTheLampPointsAndWhatAFailedTestMissed)
{
    ExerciseTest test;
    test.name = "counts down";
    test.points = 2.5;
    const TestRowTexts ungraded = testRowTexts(test, nullptr);
    EXPECT_FALSE(ungraded.passed.has_value());
    EXPECT_EQ(ungraded.lamp, "");
    EXPECT_EQ(ungraded.points, "-/2.5");
    EXPECT_EQ(ungraded.name, "counts down");
    EXPECT_EQ(ungraded.expected + ungraded.found, "");

    const auto result = [](bool passed, double points, std::string found, std::string error) {
        TestResult r;
        r.passed = passed;
        r.points = points;
        r.maxPoints = 2.5;
        r.expected = "ACC=0H";
        r.found = std::move(found);
        r.error = std::move(error);
        return r;
    };
    const struct {
        TestResult result;
        const char *lamp, *points, *expected, *found;
    } cases[] = {
        // A passed test shows no texts, though the grader has them.
        {result(true, 2.5, "ACC=0H", ""), "合格", "2.5/2.5", "", ""},
        {result(false, 0, "ACC=5H", ""), "不合格", "0/2.5", "ACC=0H", "ACC=5H"},
        // A submission that could not run: its reason stands where the found text would.
        {result(false, 0, "", "prog.asm:3: unknown mnemonic"), "不合格", "0/2.5", "ACC=0H",
         "prog.asm:3: unknown mnemonic"},
    };
    for (const auto &c : cases) {
        const TestRowTexts row = testRowTexts(test, &c.result);
        ASSERT_TRUE(row.passed.has_value());
        EXPECT_EQ(*row.passed, c.result.passed);
        EXPECT_EQ(row.lamp, c.lamp);
        EXPECT_EQ(row.points, c.points);
        EXPECT_EQ(row.name, "counts down");
        EXPECT_EQ(row.expected, c.expected) << c.found;
        EXPECT_EQ(row.found, c.found);
    }
}

TEST(ExerciseView, GradedLineGivesMaxThenScore)
{
    SubmissionResult result;
    result.score = 2;
    result.max = 6.5;
    EXPECT_EQ(gradedMemoryText(result), "メモリの語 (00H〜1DH) を採点しました: 6.5 点中 2 点．");
}
