#include "grading/csv_report.h"

#include "grading/display_text.h"
#include "grading/grade_report.h"

namespace zanto {

namespace {

constexpr const char *kRowEnd = "\r\n";

} // namespace

std::string csvText(std::string_view text)
{
    std::string field = validUtf8(text);
    if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string::npos)
        field.insert(0, 1, '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string csvReport(const Exercise &exercise, const std::vector<SubmissionResult> &results)
{
    std::string csv = "\xEF\xBB\xBF"
                      "file,score,max";
    for (const ExerciseTest &test : exercise.tests)
        csv += "," + csvText(test.name);
    csv += ",error";
    csv += kRowEnd;
    for (const SubmissionResult &result : results) {
        csv += csvText(result.file) + "," + scoreText(result.score) + "," + scoreText(result.max);
        // By position: a result holds the exercise's tests in the exercise's order.
        for (std::size_t t = 0; t < exercise.tests.size(); ++t)
            csv += "," + (t < result.tests.size() ? scoreText(result.tests[t].points) : "0");
        csv += "," + csvText(result.error);
        csv += kRowEnd;
    }
    return csv;
}

} // namespace zanto
