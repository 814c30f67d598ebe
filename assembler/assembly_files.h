#pragma once

#include "assembler/source_assembly.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace zanto {

struct OutputNames {
    QString hexName;
    QString logName;
};

// The machine-code and log file names of a source name: its last three characters replaced by
// "hex" and "log" (PROG.asm gives PROG.hex and PROG.log; A.ASMX gives A.Ahex; "asm" gives "hex").
// A name of fewer than three characters has none.
std::optional<OutputNames> outputNames(const QString &sourceName);

struct AssemblyRun {
    AssemblyOutcome outcome = AssemblyOutcome::Refused;
    QString message;        // the box text, Japanese
    QString englishMessage; // the same for the command line
    // Set when the machine-code file was written with words the simulator does not load.
    QString warning;
    QString englishWarning;
    Translation translation; // empty unless the source was read
    std::string sourceText;  // the source as read, in UTF-8; empty unless it was read
};

// The QString face of assembleSource (source_assembly.h) for the windows: reads the source
// (UTF-8, else Shift-JIS), translates it, writes the log always and the machine-code file only
// without errors. Every write replaces its file whole or not at all.
AssemblyRun assembleFile(const QString &sourcePath, const QString &hexPath, const QString &logPath);
// The same, calling afterEachFileStep each time a file has been put in place or taken away: the
// folder then stands as a program killed at that moment would leave it (for tests).
AssemblyRun assembleFile(const QString &sourcePath, const QString &hexPath, const QString &logPath,
                         const std::function<void()> &afterEachFileStep);

} // namespace zanto
