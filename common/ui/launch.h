#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zanto {

// Starts a program as a process of its own and returns at once; nothing of it is kept, nothing is
// waited for, and it lives on when this process ends. The arguments go to the program one by one,
// never through a shell, so blanks and quotes in a file name need no care. A relative program path
// holding a "/" is found as findOwn finds it; a bare name is looked up in PATH.
// Returns an empty text when the program was started, otherwise the reason it was not.
QString Launch(const QString &program, const QStringList &arguments = {});

// Where a relative path of the workbench's own (Assembler/asm, Parts/ALU, IOparts) is found: in
// the current folder when anything of that name is there, else in `executableFolder` when it is
// there. Otherwise the path in the current folder, so that a box names where it was looked for
// first. An absolute path is returned as it is.
QString findBeside(const QString &relative, const QString &executableFolder);
// findBeside with the folder of this process's own executable: the programs of an installed
// workbench are found wherever the student's current folder is.
QString findOwn(const QString &relative);

// The signature of Launch, so that windows can be given a recorder in its place.
using Launcher = std::function<QString(const QString &program, const QStringList &arguments)>;

// The graphical text editor to open a source file with, started with the file as its one
// argument: the program named by the environment variable ZANTO_EDITOR when it is set, else the
// first of a few common editors found in PATH, else xdg-open (which hands the file to the
// desktop's own choice). Empty when none of these is there.
QString textEditor();

// The editors looked for in PATH, in order.
QStringList knownTextEditors();

} // namespace zanto
