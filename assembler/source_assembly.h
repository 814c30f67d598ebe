#pragma once

#include "assembler/translator.h"

#include <functional>
#include <optional>
#include <string>

namespace zanto {

// A source file assembled into its log and machine-code files, in plain C++; paths are the
// system's bytes and texts UTF-8. The windows reach it through assembly_files.h.

struct OutputFileNames {
    std::string hexName;
    std::string logName;
};

// The machine-code and log file names of a source name: its last three characters replaced by
// "hex" and "log" (PROG.asm gives PROG.hex and PROG.log; A.ASMX gives A.Ahex; "asm" gives "hex").
// Characters, not bytes: a byte that is no part of a UTF-8 character counts as one. A name of
// fewer than three characters has none.
std::optional<OutputFileNames> outputFileNames(const std::string &sourceName);

enum class AssemblyOutcome {
    Written,      // log and machine-code file written
    SourceErrors, // log written, machine-code file not
    Refused,      // nothing read or nothing translated; nothing written
    WriteFailed,  // an output file could not be written; the old one is left as it was
};

struct SourceAssembly {
    AssemblyOutcome outcome = AssemblyOutcome::Refused;
    std::string message;        // the box text, Japanese
    std::string englishMessage; // the same for the command line
    // Set when the machine-code file was written with words the simulator does not load.
    std::string warning;
    std::string englishWarning;
    Translation translation; // empty unless the source was read
    std::string sourceText;  // the source as read, in UTF-8; empty unless it was read
};

// Reads the source (UTF-8, else Shift-JIS), translates it, writes the log always and the
// machine-code file only without errors. Every write replaces its file whole or not at all.
// afterEachFileStep, when given, is called each time a file has been put in place or taken away:
// the folder then stands as a program killed at that moment would leave it (for tests).
SourceAssembly assembleSource(const std::string &sourcePath, const std::string &hexPath,
                              const std::string &logPath,
                              const std::function<void()> &afterEachFileStep = {});

} // namespace zanto
