#pragma once

#include "grading/display_text.h"
#include "grading/grading.h"

#include <string>
#include <vector>

namespace zanto {

// A score as a person writes it: 3, 2.5.
std::string scoreText(double score);

// The table: one row per submission, its file padded to fileWidth columns, a name wider than
// kMostFileColumns cut with "…" (the file reports keep it whole). Every text is shown with its
// control characters written out: nothing from a file name reaches the terminal raw.
inline constexpr std::size_t kMostFileColumns = 60;
std::string tableHeader(const std::string &title, std::size_t tests, double maxScore,
                        std::size_t fileWidth);
std::string tableRow(const SubmissionResult &result, std::size_t fileWidth);
// The width of the table's file column for these files: the widest as the table shows it, at
// most kMostFileColumns.
std::size_t fileColumnWidth(const std::vector<std::string> &files);

// One JSON object on one line: file, score, max, tests (and error).
std::string jsonLine(const SubmissionResult &result);

// The results object that course autograders read: score, and tests with name, score,
// max_score and output.
std::string gradescopeJson(const SubmissionResult &result);

// The first line of an error, and how many more there are.
std::string errorSummary(const std::string &error);
// A test's feedback in one text: its error, or what was expected and what was found.
std::string testOutput(const TestResult &test);

} // namespace zanto
