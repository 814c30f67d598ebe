#pragma once

#include <QString>
#include <QStringList>

namespace zanto {

// ZANTO [--student-folder] [--exercise EXERCISE.json] [--edit SOURCE.asm] [FILE]: what the simulator is asked to do at
// start. Files are named relative to the folder the simulator was started in, whichever folder it
// then works in, so they come out absolute.
struct StartArguments {
    bool studentFolder = false;
    QString exercise; // opened as "課題を開く..." opens it
    QString file;     // loaded as "読込" loads it
    QString source;   // opened in the source editor (--edit)
    QString error;    // for a box: the arguments made no sense
};

inline constexpr const char *kExerciseOption = "--exercise";
inline constexpr const char *kEditOption = "--edit";

// arguments: without the program's name.
StartArguments parseStartArguments(const QStringList &arguments);

} // namespace zanto
