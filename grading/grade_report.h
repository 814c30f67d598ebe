#pragma once

#include "grading/grading.h"

#include <string>
#include <vector>

namespace zanto {

// A score as a person writes it: 3, 2.5.
std::string scoreText(double score);

// The table: one row per submission, its file padded to fileWidth characters.
std::string tableHeader(const std::string &title, std::size_t tests, double maxScore,
                        std::size_t fileWidth);
std::string tableRow(const SubmissionResult &result, std::size_t fileWidth);
// Width of a file name in the table's columns: characters, not bytes.
std::size_t displayWidth(const std::string &text);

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
