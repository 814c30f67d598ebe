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

ExerciseRead readExercise(const QString &path)
{
    const std::string name = path.toStdString();
    if (!QFileInfo(path).isFile())
        return refused(name + ": " +
                       (QFileInfo::exists(path) ? "not a regular file" : "no such file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(name + ": cannot read: " + file.errorString().toStdString());
    const QByteArray bytes = file.read(kMaxExerciseBytes + 1);
    if (bytes.size() > kMaxExerciseBytes)
        return refused(name + ": larger than 4 MiB; not an exercise file");
    return parseExercise(std::string_view(bytes.constData(), std::size_t(bytes.size())), name);
}

} // namespace zanto
