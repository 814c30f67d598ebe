#include "grading/submission_file.h"

#include "common/text/textfile.h"

#include <QString>

#include <cctype>

namespace zanto {

namespace {

bool endsWithIgnoringCase(const std::string &text, const char *suffix)
{
    const std::size_t n = std::char_traits<char>::length(suffix);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i])
            return false;
    return true;
}

} // namespace

LoadedProgram loadSubmission(const std::string &path)
{
    LoadedProgram program;
    const bool source = endsWithIgnoringCase(path, ".asm");
    if (!source && !endsWithIgnoringCase(path, ".hex")) {
        program.error = "not a .asm or .hex file";
        return program;
    }
    const TextFileRead file = readTextFile(QString::fromStdString(path));
    if (!file.text) {
        program.error = "cannot read: " + file.error.toStdString();
        return program;
    }
    return programFromText(*file.text, source ? ProgramKind::Source : ProgramKind::MachineCode);
}

SubmissionResult gradeSubmission(const std::string &path, const Exercise &exercise)
{
    return gradeProgram(loadSubmission(path), exercise, path);
}

} // namespace zanto
