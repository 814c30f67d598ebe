#include "grading/exercise_file.h"

#include "common/text/textfile.h"
#include "grading/grading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zanto {

namespace {

inline constexpr qint64 kMaxExerciseBytes = 4 * 1024 * 1024;

ExerciseRead refused(const std::string &error)
{
    ExerciseRead read;
    read.error = error;
    return read;
}

} // namespace

ExerciseBytes readExerciseBytes(const QString &path)
{
    ExerciseBytes read;
    const std::string name = path.toStdString();
    if (!QFileInfo(path).isFile()) {
        read.error =
            name + ": " + (QFileInfo::exists(path) ? "not a regular file" : "no such file");
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = name + ": cannot read: " + file.errorString().toStdString();
        return read;
    }
    read.bytes = file.read(kMaxExerciseBytes + 1);
    if (read.bytes.size() > kMaxExerciseBytes) {
        read.bytes.clear();
        read.error = name + ": larger than 4 MiB; not an exercise file";
    }
    return read;
}

ExerciseRead readExercise(const QString &path)
{
    const ExerciseBytes file = readExerciseBytes(path);
    if (!file.error.empty())
        return refused(file.error);
    const QByteArray &bytes = file.bytes;
    ExerciseRead read = parseExercise(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), path.toStdString());
    if (!read.exercise || read.exercise->referenceFile.empty())
        return read;
    // The reference solution named beside the exercise: a source is assembled in memory, as a
    // submission is.
    const std::string &name = read.exercise->referenceFile;
    const QString referencePath = QFileInfo(path).dir().filePath(QString::fromStdString(name));
    const std::string key = path.toStdString() + ": key reference: " + name + ": ";
    if (!QFileInfo(referencePath).isFile())
        return refused(key +
                       (QFileInfo::exists(referencePath) ? "not a regular file" : "no such file"));
    const TextFileRead text = readTextFile(referencePath);
    if (!text.text)
        return refused(key + "cannot read: " + text.englishError.toStdString());
    const bool source = referencePath.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive);
    const LoadedProgram program =
        programFromText(*text.text, source ? ProgramKind::Source : ProgramKind::MachineCode);
    if (!program.image)
        return refused(key + "does not assemble: " + program.error);
    const std::string error =
        completeWithReference(*read.exercise, *program.image, path.toStdString());
    if (!error.empty())
        return refused(error);
    return read;
}

} // namespace zanto
