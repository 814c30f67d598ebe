#pragma once

#include <string>
#include <string_view>

namespace zanto::files {

// Turns the bytes of a text file into UTF-8. Valid UTF-8 is taken as it is; anything else is read
// as Shift-JIS (code page 932), the encoding older files written on Japanese systems carry.
// One UTF-8 byte-order mark at the very start is dropped: editors put it there, and it would
// become part of a comment or hide a title. Only that one: the text after it is kept whole.
std::string decodeFileText(std::string_view bytes);

// The bytes of a file that holds the text (UTF-8), such that decodeFileText gives the text back:
// the text as it is, with a byte-order mark put before a text whose own first character is
// U+FEFF (the mark is what the reader drops; the character stays).
std::string encodeFileText(std::string_view text);

bool isValidUtf8(std::string_view bytes);

} // namespace zanto::files
