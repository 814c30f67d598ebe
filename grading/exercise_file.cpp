#include "grading/exercise_file.h"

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
    return parseExercise(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                         path.toStdString());
}

} // namespace zanto
