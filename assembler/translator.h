#pragma once

#include "common/lines.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// The tables of one translation hold this many lines and this many addresses.
inline constexpr std::size_t kMaxSourceLines = 101;
inline constexpr std::size_t kMaxAddresses = 101;
// A longer line is not an assembly source line: the file is refused rather than listed.
inline constexpr std::size_t kMaxSourceLineBytes = 4096;
// A source of more bytes than this holds more lines than kMaxSourceLines or a line longer than
// kMaxSourceLineBytes (each line with a CR LF end), so its first bytes tell why it is refused.
inline constexpr std::size_t kMaxSourceBytes = kMaxSourceLines * (kMaxSourceLineBytes + 2);
// The longest error line that the closing message shows whole, in characters.
inline constexpr std::size_t kSummaryLineCharacters = 80;

// Removes every leading blank: space, tab, and the form feed that some editors put between pages.
void Trimblanks(std::string &line);

// The code of a mnemonic, letter case ignored; none for an unknown or empty one.
std::optional<std::uint8_t> Mnemlookup(std::string_view mnemonic);
// Its entry of the instruction table (instruction_table.h), letter case ignored; null for others.
const struct InstructionEntry *instructionFor(std::string_view mnemonic);

struct Operand {
    enum class Kind { None, Number, Reference };
    Kind kind = Kind::None;
    long long value = 0;   // for a number; not yet checked against 0..255
    std::string reference; // for a label reference: the whole operand text
};

// An operand is a number when it starts with "0" or "&" or when it reads as a number other than
// zero; anything else is the name of a label.
Operand Operandread(std::string_view operand);

// Why a source was not translated at all.
enum class Refusal {
    None,
    Empty,        // no line
    TooManyLines, // more than kMaxSourceLines
    LineTooLong,  // a line longer than kMaxSourceLineBytes
    NotText,      // control characters other than tab and form feed: binary data
};

// A span of bytes in a source line as read (before any blank is trimmed).
struct ByteSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool empty() const { return begin == end; }
};

// How pass 1 split one source line.
struct LineSplit {
    enum class Kind { Blank, Comment, Instruction };
    Kind kind = Kind::Blank;
    int address = -1; // for an instruction line
    ByteSpan label;   // the label before the colon, without the colon
    std::size_t colon = std::string::npos;
    ByteSpan mnemonic;
    ByteSpan operand; // taken whole, trailing blanks and text included
    Operand::Kind operandKind = Operand::Kind::None;
};

// Where an error was found: the 0-based source line and the byte in it where the faulty part
// starts, with the translator's own text (as in errorLines).
struct ErrorPlace {
    int line = 0;
    std::size_t byte = 0;
    std::string text;
};

struct Translation {
    Refusal refusal = Refusal::None;
    int refusedLine = 0; // 1-based line of the refusal

    std::string listing; // every piece ending CR LF
    std::vector<std::uint8_t> words;
    std::string title;
    bool error = false;
    // The listing lines that report an error, in listing order, without their line ends.
    std::vector<std::string> errorLines;
    // The same errors at their places in the source, in the same order.
    std::vector<ErrorPlace> errorPlaces;
    // Pass 1's split of every source line, and the 0-based source line of every address.
    std::vector<LineSplit> splits;
    std::vector<int> addressLines;

    bool refused() const { return refusal != Refusal::None; }
    // The log file holds the listing and one more line end.
    std::string logText() const { return listing + "\r\n"; }
    // The text of the box that ends a translation (or refuses a source), in Japanese.
    std::string closingMessage() const;
    // The count of errors and the first `shown` error lines as the log has them, one a line, in
    // Japanese; empty without errors. A line longer than kSummaryLineCharacters is cut short
    // (the log holds it whole), so that an operand of thousands of characters cannot stretch the
    // box beyond the screen.
    std::string errorSummary(std::size_t shown = 10) const;
    // Words at addresses after 1DH: the simulator loads 00H to 1DH only, so these never run, and
    // a label among them ORs an address of 32 or more into the opcode bits of its references.
    std::size_t wordsBeyondMemory() const;
    // The warning that counts them, in Japanese and in English; empty when there are none.
    std::string memoryWarning() const;
    std::string englishMemoryWarning() const;
};

// Lines of the source as read (splitLines), without their line ends, in UTF-8. Letter case is
// ignored in Latin, full-width Latin, Greek and Cyrillic letters: "loop" finds "LOOP", "ｌｏｏｐ"
// finds "ＬＯＯＰ"; full-width and ordinary letters stay different.
Translation translate(std::span<const std::string_view> lines);

// The checks translate makes before it reads a line: a translation with only the refusal and its
// line set, so that a file can be refused before it takes the place of a source.
Translation screenSource(std::span<const std::string_view> lines);

// The refusal for the command line, in English.
std::string describeRefusal(const Translation &translation);

} // namespace zanto
