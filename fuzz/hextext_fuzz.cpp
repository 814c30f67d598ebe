// Hex text and Hexvalue on arbitrary text, against a reading written here from the rule itself
// (blanks skipped anywhere, the leading digits read, the first other character ends it) by other
// means: the digits are collected first and valued as a whole.

#include "common/hextext.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

using namespace zanto;

namespace {

// The leading hexadecimal digits of the text once blanks, tabs and line feeds are gone.
std::string leadingDigits(std::string_view text)
{
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (!std::strchr("0123456789abcdefABCDEF", c) || c == '\0')
            break;
        digits += c;
    }
    return digits;
}

std::uint64_t valueOf(std::string_view digits)
{
    return digits.empty() ? 0 : std::stoull(std::string(digits), nullptr, 16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    std::string digits = leadingDigits(text);
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    const std::string significant =
        firstSignificant == std::string::npos ? std::string() : digits.substr(firstSignificant);
    const std::uint32_t expected =
        significant.size() > 8 ? UINT32_MAX : static_cast<std::uint32_t>(valueOf(significant));
    FUZZ_CHECK(Hexvalue(text) == expected, "Hexvalue reads the leading digits, saturating");

    const std::string lastTwo = digits.size() > 2 ? digits.substr(digits.size() - 2) : digits;
    FUZZ_CHECK(HexvalueLowByte(text) == valueOf(lastTwo),
               "the low byte is the last two digits read, however many there are");

    // Any 32-bit value: its hex text is upper case without leading zeros and reads back.
    std::uint32_t value = 0;
    std::memcpy(&value, data, std::min<std::size_t>(size, sizeof value));
    const std::string hex = hexText(value);
    FUZZ_CHECK(!hex.empty() && hex.size() <= 8, "one to eight digits");
    FUZZ_CHECK(hex.find_first_not_of("0123456789ABCDEF") == std::string::npos,
               "upper-case digits only");
    FUZZ_CHECK(hex == "0" || hex.front() != '0', "no leading zero");
    FUZZ_CHECK(Hexvalue(hex) == value, "the hex text of a value reads back to it");
    FUZZ_CHECK(HexvalueLowByte(hex) == (value & 0xFF), "and its low byte too");
    // A machine-code line as a student might pad it by hand still reads the same.
    FUZZ_CHECK(Hexvalue(" \t" + hex + " ; comment") == value, "blanks and a comment do no harm");
    return 0;
}
