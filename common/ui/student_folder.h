#pragma once

#include <QString>

namespace zanto {

// The option that the desktop entries give the simulator and the assembler: work in the student's
// own folder (enterStudentFolder) instead of the folder the program was started in.
inline constexpr const char *kStudentFolderOption = "--student-folder";

// The student's own folder: ZANTO in `home`. Entering it makes it the current folder of this
// process, so that every file window opens there and every program started from here starts
// there as well. It is made when it does not exist, and a folder "examples" in it is filled with
// copies of the files in `examples` when it does not exist; nothing already in the student's
// folder is ever replaced, so a second start changes nothing, and a student who wants the
// examples afresh deletes or renames that folder. Where the folder cannot be made or entered (a
// read-only home), `home` becomes the current folder instead: the student can still work, only
// not in a folder of their own. Returns the folder that became current, empty when neither could
// be entered (the current folder then stays as it was).
QString enterStudentFolder(const QString &home, const QString &examples);

// enterStudentFolder for the home folder of this user ($HOME).
QString enterStudentFolder(const QString &examples);

} // namespace zanto
