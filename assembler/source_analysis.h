#pragma once

#include "assembler/instruction_table.h"
#include "assembler/translator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// What an editor shows of a source as it is typed, all of it from one translation by the
// translator: the address and word of every instruction line as the log lists them, the errors
// at their lines with the translator's own texts, warnings for what translates but is seldom
// meant, and the parts of each line to colour. Lines are counted from 1, the title line included;
// positions within a line are in UTF-16 units (as a QString or a JavaScript string counts them),
// columns for the command line in characters from 1.

enum class TokenKind {
    Title,       // the first line when it starts with ";": the program's comment
    Comment,     // a comment line, or a comment after a number
    Label,       // a label before its colon (the colon included)
    Mnemonic,    // a mnemonic the translator knows
    Decimal,     // a number operand in decimal
    Hexadecimal, // a number operand written with &H
    Reference,   // an operand that names a label, taken whole
    Ignored,     // text after a number that the reading stops before (the H of 1FH)
};

struct SourceToken {
    int line = 0;
    int start = 0; // UTF-16 units from the line's start
    int length = 0;
    TokenKind kind = TokenKind::Comment;
    std::string hover; // for a mnemonic: what the instruction does (instructionHover)
};

enum class MarkSeverity { Error, Warning };

struct SourceMark {
    MarkSeverity severity = MarkSeverity::Error;
    int line = 0;   // from 1
    int column = 0; // characters from 1
    int start = 0;  // UTF-16 units, the part to underline
    int length = 0;
    std::string text; // Japanese: an error is the translator's own line
};

struct ListedLine {
    int address = -1;    // -1 for a blank or comment line
    std::string listing; // the log's entry for that address ("アドレス=3  機械語=E1")
};

struct SourceAnalysis {
    Translation translation;
    std::vector<ListedLine> lines;    // one per source line
    std::vector<SourceMark> marks;    // by line, then column; errors and warnings mixed
    std::vector<SourceToken> tokens;  // by line, then start

    bool hasErrors() const { return translation.error || translation.refused(); }
    // The source line (from 1) of an address, 0 when none holds it.
    int lineOfAddress(int address) const;
};

// The text as an editor holds it; its lines are split as a source file's are.
SourceAnalysis analyzeSource(std::string_view text);

// What an editor's "assemble and load" put into memory: the words loaded (00H to 1DH at most) and
// the source line (from 0) of every address.
struct EditorLoad {
    std::vector<std::uint8_t> words;
    std::vector<int> addressLines;

    void take(const Translation &translation);
    void clear() { *this = {}; }
    // The line (from 1) to light while the machine runs the word at address, 0 for none: only
    // while memory still holds there the word loaded. The lines are those of the text as
    // translated now while it still gives the words loaded, else those the words came from.
    int lineOf(int address, const std::uint8_t *memory, const SourceAnalysis &now) const;
};

// What the pointer resting on a mnemonic shows: "JPNZ: Z が 0 なら a へ飛ぶ"; empty for a word that
// is not one.
std::string instructionHover(std::string_view mnemonic);

// The severity as the command line names it: "error" or "warning".
const char *severityName(MarkSeverity severity);

} // namespace zanto
