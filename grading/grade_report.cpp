#include "grading/grade_report.h"

#include "grading/json_writer.h"

#include <algorithm>
#include <cstdio>

namespace zanto {

namespace {

std::string padded(const std::string &text, std::size_t width)
{
    const std::size_t shown = displayWidth(text);
    return text + std::string(shown < width ? width - shown : 0, ' ');
}

std::string rightAligned(const std::string &text, std::size_t width)
{
    return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

} // namespace

std::string errorSummary(const std::string &error)
{
    const std::size_t end = error.find('\n');
    if (end == std::string::npos)
        return error;
    std::size_t more = 0;
    for (char c : error)
        more += c == '\n';
    return error.substr(0, end) + " (+" + std::to_string(more) + " more)";
}

std::string testOutput(const TestResult &test)
{
    if (!test.error.empty())
        return test.error;
    return "expected: " + test.expected + "\nfound: " + test.found;
}

std::string scoreText(double score)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", score);
    return buffer;
}

std::string tableHeader(const std::string &title, std::size_t tests, double maxScore,
                        std::size_t fileWidth)
{
    std::string text = (title.empty() ? std::string("(untitled exercise)") : visibleText(title)) +
                       " (" + std::to_string(tests) + (tests == 1 ? " test, " : " tests, ") +
                       scoreText(maxScore) + (maxScore == 1 ? " point)\n" : " points)\n");
    text += padded("FILE", fileWidth) + "  " + rightAligned("SCORE", 6) + "  " +
            rightAligned("MAX", 6) + "  FAILED\n";
    return text;
}

std::string tableRow(const SubmissionResult &result, std::size_t fileWidth)
{
    std::string failed;
    if (!result.error.empty()) {
        failed = "error: " + visibleText(errorSummary(result.error));
    } else {
        for (const TestResult &test : result.tests)
            if (!test.passed)
                failed += (failed.empty() ? "" : ", ") + visibleText(test.name);
    }
    if (!result.note.empty())
        failed += (failed.empty() ? "(" : " (") + visibleText(result.note) + ")";
    std::string row = padded(cutToWidth(visibleText(result.file), kMostFileColumns), fileWidth) +
                      "  " +
                      rightAligned(scoreText(result.score), 6) + "  " +
                      rightAligned(scoreText(result.max), 6);
    if (!failed.empty())
        row += "  " + failed;
    return row + "\n";
}

std::size_t fileColumnWidth(const std::vector<std::string> &files)
{
    std::size_t width = displayWidth("FILE");
    for (const std::string &file : files)
        width = std::max(width, displayWidth(visibleText(file)));
    return std::min(width, kMostFileColumns);
}

std::string jsonLine(const SubmissionResult &result)
{
    std::string line = "{\"file\":" + jsonString(result.file) +
                       ",\"score\":" + scoreText(result.score) +
                       ",\"max\":" + scoreText(result.max);
    if (!result.error.empty())
        line += ",\"error\":" + jsonString(result.error);
    if (!result.note.empty())
        line += ",\"note\":" + jsonString(result.note);
    line += ",\"tests\":[";
    for (std::size_t i = 0; i < result.tests.size(); ++i) {
        const TestResult &test = result.tests[i];
        line += std::string(i ? "," : "") + "{\"name\":" + jsonString(test.name) +
                ",\"passed\":" + (test.passed ? "true" : "false") +
                ",\"points\":" + scoreText(test.points) +
                ",\"expected\":" + jsonString(test.expected) +
                ",\"found\":" + jsonString(test.found);
        if (!test.error.empty())
            line += ",\"error\":" + jsonString(test.error);
        else
            line += ",\"phases\":" + std::to_string(test.phases) +
                    ",\"instructions\":" + std::to_string(test.instructions);
        if (test.hidden)
            line += ",\"hidden\":true";
        line += "}";
    }
    return line + "]}\n";
}

std::string gradescopeJson(const SubmissionResult &result)
{
    std::string text = "{\"score\":" + scoreText(result.score);
    const std::string output =
        result.note + (result.note.empty() || result.error.empty() ? "" : "\n") + result.error;
    if (!output.empty())
        text += ",\"output\":" + jsonString(output);
    text += ",\"tests\":[";
    for (std::size_t i = 0; i < result.tests.size(); ++i) {
        const TestResult &test = result.tests[i];
        text += std::string(i ? "," : "") + "{\"name\":" + jsonString(test.name) +
                ",\"score\":" + scoreText(test.points) +
                ",\"max_score\":" + scoreText(test.maxPoints) +
                ",\"output\":" + jsonString(testOutput(test)) +
                // A hidden test stays out of the students' sight until the grades are published.
                (test.hidden ? ",\"visibility\":\"after_published\"" : "") + "}";
    }
    return text + "]}\n";
}

} // namespace zanto
