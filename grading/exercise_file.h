#pragma once

#include "grading/exercise.h"

#include <QString>

namespace zanto {

// Reads and checks an exercise file. A folder, a pipe or a device is refused before it is
// opened, so that nothing waits on it; a file larger than any exercise is refused unread.
ExerciseRead readExercise(const QString &path);

} // namespace zanto
