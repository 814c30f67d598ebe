#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zanto {

// The value of one hexadecimal digit of either case, or -1 for any other character.
int hexDigitValue(char c);

// Upper-case hexadecimal digits without leading zeros or prefix: 0 -> "0", 31 -> "1F".
std::string hexText(unsigned value);

// The reading of a text as an unsigned hexadecimal number. Blanks, tabs and line feeds are
// skipped wherever they stand; the leading hexadecimal digits give the value; reading stops at
// the first other character. A text without a leading digit reads as 0. Values too large for
// 32 bits saturate, so that callers only ever compare the result against a limit.
std::uint32_t Hexvalue(std::string_view text);
// The low eight bits of that reading, however many digits it has ("1234567800" gives 0).
std::uint8_t HexvalueLowByte(std::string_view text);

} // namespace zanto
