#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace zanto {

// Turns the bytes of a text file into UTF-8. Valid UTF-8 is taken as it is; anything else is read
// as Shift-JIS (code page 932), the encoding older files written on Japanese systems carry.
// One UTF-8 byte-order mark at the very start is dropped: editors put it there, and it would
// become part of a comment or hide a title. Only that one: the text after it is kept whole.
std::string decodeFileText(const QByteArray &bytes);

// The bytes of a file that holds the text (UTF-8), such that decodeFileText gives the text back.
// The text as it is, except that a text whose own first character is U+FEFF gets a byte-order
// mark before it: the mark is what the reader drops, the character stays. Files that hold no
// U+FEFF at their start are written and read exactly as before.
QByteArray encodeFileText(std::string_view text);

// UTF-8 to a QString for the windows, keeping a U+FEFF at the start, which QString::fromUtf8
// takes for a byte-order mark and drops: a comment shown in a box and stored back from it would
// lose it.
QString textFromUtf8(std::string_view text);

} // namespace zanto
