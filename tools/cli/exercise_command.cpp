#include "tools/cli/exercise_command.h"

#include "common/text/textfile.h"
#include "grading/display_text.h"
#include "grading/exercise_file.h"
#include "grading/student_copy.h"

#include <QFileInfo>

#include <optional>
#include <ostream>

namespace zanto {

namespace {

enum ExitStatus { Written = 0, BadInput = 2 };

struct CopyOptions {
    std::string exercise;
    std::string output;
};

std::string parseOptions(const std::vector<std::string> &args, CopyOptions &options)
{
    if (args.empty() || args[0] != "student-copy")
        return args.empty() ? "no subcommand given" : "unknown subcommand " + args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "-o") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return "-o needs a FILE";
            options.output = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (options.exercise.empty()) {
            options.exercise = arg;
        } else {
            return "one EXERCISE.json only";
        }
    }
    if (options.exercise.empty())
        return "no EXERCISE.json given";
    if (options.output.empty())
        return "no -o COPY.json given";
    return {};
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a), second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

int exerciseCommand(const std::vector<std::string> &args, std::ostream &, std::ostream &err)
{
    CopyOptions options;
    if (const std::string error = parseOptions(args, options); !error.empty()) {
        err << "zanto-cli exercise: " << error << '\n' << kExerciseUsage << '\n';
        return BadInput;
    }
    const QString input = QString::fromStdString(options.exercise);
    const QString output = QString::fromStdString(options.output);
    const ExerciseBytes file = readExerciseBytes(input);
    if (!file.error.empty()) {
        err << "zanto-cli exercise: " << visibleText(validUtf8(file.error)) << '\n';
        return BadInput;
    }
    const StudentCopy copy =
        makeStudentCopy(std::string_view(file.bytes.constData(), std::size_t(file.bytes.size())),
                        options.exercise, readExercise(input));
    if (!copy.error.empty()) {
        err << "zanto-cli exercise: " << visibleText(validUtf8(copy.error)) << '\n';
        return BadInput;
    }
    // The teacher's file holds the hidden tests; the copy must never take its place.
    if (sameFile(input, output)) {
        err << "zanto-cli exercise: " << visibleText(validUtf8(options.output))
            << ": is the exercise file itself; the students' copy needs a file of its own\n";
        return BadInput;
    }
    const WriteError error = writeBytesAtomically(
        output, QByteArray(copy.json.data(), static_cast<qsizetype>(copy.json.size())));
    if (error.failed()) {
        err << "zanto-cli exercise: cannot write " << visibleText(validUtf8(options.output)) << ": "
            << error.englishMessage.toStdString() << '\n';
        return BadInput;
    }
    return Written;
}

} // namespace zanto
