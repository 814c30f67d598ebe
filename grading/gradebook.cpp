#include "grading/gradebook.h"

#include "grading/csv_report.h"
#include "grading/grade_report.h"

#include <QFileInfo>

namespace zanto {

namespace {

constexpr const char *kRowEnd = "\r\n";

std::string gradeColumn(const Exercise &exercise)
{
    return exercise.title.empty() ? std::string("ZANTO exercise") : exercise.title;
}

std::string feedback(const SubmissionResult &result)
{
    if (!result.error.empty())
        return "could not run: " + result.error;
    std::string failed;
    for (const TestResult &test : result.tests)
        if (!test.passed)
            failed += (failed.empty() ? "" : ", ") + test.name;
    return failed.empty() ? "full marks" : "failed: " + failed;
}

} // namespace

StudentId studentIdOf(const std::string &file, const std::optional<QRegularExpression> &pattern)
{
    const QFileInfo info(QString::fromStdString(file));
    StudentId student;
    if (!pattern) {
        student.id = info.completeBaseName().toStdString();
        if (student.id.empty())
            student.reason = "no student id: the file name is empty before its extension";
        return student;
    }
    const QRegularExpressionMatch match = pattern->match(info.fileName());
    if (!match.hasMatch()) {
        student.reason = "no student id: the file name does not match --id-pattern " +
                         pattern->pattern().toStdString();
        return student;
    }
    int group = 0;
    for (int g = 1; g <= pattern->captureCount() && group == 0; ++g)
        if (match.capturedStart(g) >= 0)
            group = g;
    student.id = match.captured(group).toStdString();
    if (student.id.empty())
        student.reason = "no student id: --id-pattern matched an empty text";
    return student;
}

std::string moodleCsv(const Exercise &exercise, const std::vector<SubmissionResult> &results,
                      const std::vector<StudentId> &ids)
{
    std::string csv = "ID number," + csvText(gradeColumn(exercise)) + ",Feedback,File" + kRowEnd;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SubmissionResult &result = results[i];
        const StudentId &student = ids[i];
        csv += csvText(student.id) + "," + scoreText(result.score) + "," +
               csvText(student.reason.empty() ? feedback(result)
                                              : student.reason + "; " + feedback(result)) +
               "," + csvText(result.file) + kRowEnd;
    }
    return csv;
}

std::string canvasCsv(const Exercise &exercise, const std::vector<SubmissionResult> &results,
                      const std::vector<StudentId> &ids)
{
    std::string csv =
        "Student,ID,SIS User ID,SIS Login ID,Section," + csvText(gradeColumn(exercise)) + kRowEnd;
    csv += "Points Possible,,,,," + scoreText(exercise.maxScore()) + kRowEnd;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SubmissionResult &result = results[i];
        const StudentId &student = ids[i];
        const std::string name =
            student.reason.empty() ? result.file : result.file + " (" + student.reason + ")";
        csv +=
            csvText(name) + ",," + csvText(student.id) + ",,," + scoreText(result.score) + kRowEnd;
    }
    return csv;
}

} // namespace zanto
