#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zanto {

// Texts that come from outside (file names, test names) shown where a person reads them.

// Valid UTF-8 as it is; each byte that is not part of a valid UTF-8 character becomes the four
// characters \xHH, so that a file name in another encoding still shows (and stays distinct).
std::string validUtf8(std::string_view bytes);

// The text with every character that would act on a terminal instead of showing written out:
// \n, \r, \t, \x1b (other C0 controls and DEL alike), C1 controls and the characters that turn
// the writing direction or hide themselves as \uXXXX. Invalid UTF-8 bytes become \xHH.
std::string visibleText(std::string_view text);

// A file's name as every report shows it: as visibleText, and a backslash written as two, so
// that no name can pass for another ("n_" with byte E9H and a name spelt "n_\xe9" differ).
std::string fileNameText(std::string_view bytes);

// Columns the text takes on a terminal: two for each wide or full-width character (a kanji, a
// kana, a full-width letter), none for a combining mark, one for the rest.
std::size_t displayWidth(std::string_view text);

// The text as it fits in `width` columns: whole when it fits, else "…" (one column) and its last
// characters, which for a path are the file's own name; never a character cut in two.
std::string cutToWidth(std::string_view text, std::size_t width);

} // namespace zanto
