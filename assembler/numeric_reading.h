#pragma once

#include <cstddef>
#include <string_view>

namespace zanto {

// Values beyond this (either sign) are held at it: every operand outside 0..255 is refused
// anyway, so the exact size of a huge number never matters, only that it cannot overflow.
inline constexpr long long kNumberLimit = 1'000'000'000'000LL;

// The value an operand text reads as, the way a student writes numbers in a source line:
//
// - Blanks (space, tab, line feed, form feed) are skipped wherever they stand, so "1 0" reads 10 and
//   "& H 1F" reads 31.
// - "&H" (either case) starts a hexadecimal number; its digits (0-9, A-F, either case) give the
//   value. Only "&H" is known: "&" followed by anything else reads 0.
// - Otherwise an optional "+" or "-", decimal digits, and optionally "." and more decimal digits
//   form a decimal number. There is no exponent: "1E2" reads 1.
// - Reading stops at the first character that cannot continue the number; what follows (a
//   comment, a letter such as the H of "1FH", a second ".") is ignored.
// - A fraction is rounded to the nearest whole number; a fraction of exactly one half goes to the
//   even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4, -2.5 -> -2, while 2.5001 -> 3. The
//   rounding works on the written digits, not on a binary floating-point value, so
//   2.49999999999999999999 stays 2.
// - A text in which no digit is read gives 0.
long long readNumber(std::string_view text);

// The same reading, with how far into the text it went.
struct NumberReading {
    long long value = 0;
    bool hexadecimal = false; // written with "&H"
    // The bytes read as the number: from the start up to the last character taken (a digit, a
    // sign, "&H", "."); what follows is ignored by the reading.
    std::size_t end = 0;
};
NumberReading readNumberExtent(std::string_view text);

} // namespace zanto
