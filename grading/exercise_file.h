#pragma once

#include "grading/exercise.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace zanto {

// Reads and checks an exercise file. A folder, a pipe or a device is refused before it is
// opened, so that nothing waits on it; a file larger than any exercise is refused unread.
ExerciseRead readExercise(const QString &path);

// The bytes of an exercise file, refused as readExercise refuses it; error names the file.
struct ExerciseBytes {
    QByteArray bytes;
    std::string error;
};
ExerciseBytes readExerciseBytes(const QString &path);

} // namespace zanto
