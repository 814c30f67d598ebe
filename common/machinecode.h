#pragma once

#include "common/lines.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// A machine-code file: line 1 is the program comment, then one word per line from address 00H
// in hex text. Lines end CR LF when written; CR LF, a lone LF or a lone CR ends a line when read
// (splitLines).
inline constexpr int kMachineCodeWords = 30; // addresses 00H to 1DH
// Longer lines mean the file is not a machine-code file. The comment line may be as long as
// any comment the memory map window can hold (32767 UTF-16 units, at most 3 bytes each in
// UTF-8), so that every file we write reads back.
inline constexpr std::size_t kMaxLineLength = 4096;
inline constexpr std::size_t kMaxCommentLength = 128 * 1024;

struct MachineCodeImage {
    std::string comment;
    std::vector<std::uint8_t> words; // at most kMachineCodeWords, from address 00H
};

enum class MachineCodeError {
    None,
    Empty,         // no line 1
    NotText,       // control characters: a binary file
    LineTooLong,   // longer than kMaxCommentLength (line 1) or kMaxLineLength
    ValueTooLarge, // a word line whose value exceeds FFH
};

struct MachineCodeResult {
    std::optional<MachineCodeImage> image; // set exactly when error == None
    MachineCodeError error = MachineCodeError::None;
    int line = 0; // 1-based line of the fault
    // The first word line read that holds something besides hexadecimal digits and blanks ("LD 6"
    // in a source saved as .hex): read as Hexvalue reads it all the same, but worth a word.
    int foreignLine = 0;
    std::string foreignText;
};

// Reads the comment and at most 30 word lines (further lines are ignored, unchecked). Fails as a
// whole: a caller gets a complete image or none.
MachineCodeResult readMachineCode(std::string_view text);

// Line 1 the comment, then one line per word, every line ending CR LF. Line ends inside the
// comment would shift every word by a line, and any other control character but tab would make
// the reader refuse the file as binary, so they are all written as blanks.
std::string writeMachineCode(std::string_view comment, std::span<const std::uint8_t> words);

// Text of a failure for the student (Japanese) and for the command line (English).
std::string describeJapanese(const MachineCodeResult &result);
std::string describeEnglish(const MachineCodeResult &result);

// True when the text holds a control character other than tab (a sign of binary data).
bool hasControlCharacters(std::string_view line);

} // namespace zanto
