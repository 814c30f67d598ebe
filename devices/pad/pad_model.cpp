#include "devices/pad/pad_model.h"

#include "common/hextext.h"
#include "common/porttext.h"

#include <array>

namespace zanto {

namespace {

// Bit s set when segment s is lit.
constexpr std::array<std::uint8_t, 16> kFont = {
    0b1011111, // 0: 0 1 2 3 4 6
    0b0000101, // 1: 0 2
    0b1110110, // 2: 1 2 4 5 6
    0b1110101, // 3: 0 2 4 5 6
    0b0101101, // 4: 0 2 3 5
    0b1111001, // 5: 0 3 4 5 6
    0b1111011, // 6: 0 1 3 4 5 6
    0b1000101, // 7: 0 2 6
    0b1111111, // 8: all
    0b1111101, // 9: 0 2 3 4 5 6
    0b1101111, // A: 0 1 2 3 5 6
    0b0111011, // b: 0 1 3 4 5
    0b1011010, // C: 1 3 4 6
    0b0110111, // d: 0 1 2 4 5
    0b1111010, // E: 1 3 4 5 6
    0b1101010, // F: 1 3 5 6
};

} // namespace

std::uint8_t digitKeyCode(int digit)
{
    return static_cast<std::uint8_t>(0x80 | (digit & 0x0F));
}

std::uint8_t functionKeyCode(int index)
{
    return static_cast<std::uint8_t>((((index + 1) * 16) | 0x80) & 0xFF);
}

bool segmentLit(int digit, int segment)
{
    if (digit < 0 || digit > 15 || segment < 0 || segment >= kSegments)
        return false;
    return kFont[digit] & (1U << segment);
}

std::string hexH(std::uint8_t value)
{
    return hexText(value) + "H";
}

PadExchange padExchange(std::string_view clipboardText, std::uint8_t keyByte)
{
    const std::string_view text = isValidPortText(clipboardText) ? clipboardText : kZeroPortText;
    PadExchange result;
    result.displayByte = readPortText(text).output;
    result.text = bitsText(keyByte) + std::string(text.substr(8, 8));
    return result;
}

} // namespace zanto
