#pragma once

#include "core/workbench/workbench.h"

#include <string>
#include <string_view>

namespace zanto::web {

// A machine-code file read in the page, as the load/save window reads one: line 1 the comment,
// then at most 30 words from 00H. A file that is not one changes nothing and says why.
struct LoadOutcome {
    bool ok = false;
    std::string error; // the student's message
    int words = 0;     // words loaded
};
LoadOutcome loadMachineCode(Workbench &bench, std::string_view fileName, std::string_view text);

// The file "保存" writes: the comment, then the words of 00H to 1DH, CR LF after each line.
std::string saveMachineCode(const Workbench &bench);

// The assembler panel: the listing (the log file's text), the closing message, and, when the
// source has no error, the words loaded as the machine-code file the assembler writes.
struct AssembleOutcome {
    bool refused = false;
    bool error = false;
    std::string listing;
    std::string message;
    std::string warning;
    std::string machineCode; // the machine-code file's text; empty with an error
};
AssembleOutcome assembleSource(std::string_view source);

// A source file about to be opened in the editor, judged before it takes the place of the
// student's text: head is the start of the file as text (all of it, or at least its first
// kMaxSourceBytes + 1 bytes), fileBytes the file's size. A file the assembler would refuse is
// refused here with the assembler's reason; one larger than any source can be, with its size.
struct SourceScreening {
    bool ok = false;
    std::string message;
};
SourceScreening screenSourceFile(std::string_view head, double fileBytes);

// The source as the editor's "ソースを保存" writes it: every line ending CR LF.
std::string sourceFileText(std::string_view source);

// The memory map's boxes as Mapfill fills them (two digits a word) or as a load leaves them (no
// leading zero), with the comment: {"comment":text,"words":[30 texts],"marks":[32 booleans, the ports too]}.
std::string memoryMapJson(const Workbench &bench, bool twoDigits);

} // namespace zanto::web
