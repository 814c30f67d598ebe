#pragma once

#include <QByteArray>

#include <string>

namespace zanto {

// Turns the bytes of a text file into UTF-8. Valid UTF-8 is taken as it is; anything else is read
// as Shift-JIS (code page 932), the encoding older files written on Japanese systems carry.
// A UTF-8 byte-order mark is dropped.
std::string decodeFileText(const QByteArray &bytes);

} // namespace zanto
