#pragma once

#include <string>
#include <string_view>

namespace zanto {

// A JSON string literal of text: quotes, backslashes and control characters (C1 ones too)
// escaped, bytes that are not UTF-8 written out as \xHH (validUtf8).
std::string jsonString(std::string_view text);

} // namespace zanto
