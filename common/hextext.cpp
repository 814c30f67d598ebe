#include "common/hextext.h"

#include <algorithm>
#include <limits>

namespace zanto {

std::string hexText(unsigned value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    if (value == 0)
        return "0";
    std::string text;
    while (value != 0) {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    }
    return text;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

namespace {

// The reading rule shared by every hexadecimal reading: blanks, tabs and line feeds are
// skipped, the leading digits are handed to `take` in order, the first other character ends it.
template <class Take>
void readHexDigits(std::string_view text, Take take)
{
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return;
        take(static_cast<unsigned>(digit));
    }
}

} // namespace

std::uint32_t Hexvalue(std::string_view text)
{
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    readHexDigits(text, [&](unsigned digit) { value = std::min(value * 16 + digit, limit); });
    return static_cast<std::uint32_t>(value);
}

std::uint8_t HexvalueLowByte(std::string_view text)
{
    unsigned low = 0;
    readHexDigits(text, [&](unsigned digit) { low = ((low << 4) | digit) & 0xFFu; });
    return static_cast<std::uint8_t>(low);
}

} // namespace zanto
