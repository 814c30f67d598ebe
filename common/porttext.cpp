#include "common/porttext.h"

namespace zanto {

bool isValidPortText(std::string_view text)
{
    if (text.size() != 16)
        return false;
    for (char c : text)
        if (c != '0' && c != '1')
            return false;
    return true;
}

static std::uint8_t bitsValue(std::string_view eight)
{
    unsigned value = 0;
    for (char c : eight)
        value = (value << 1) | (c == '1' ? 1U : 0U);
    return static_cast<std::uint8_t>(value);
}

PortBytes readPortText(std::string_view text)
{
    if (!isValidPortText(text))
        return {};
    return {bitsValue(text.substr(0, 8)), bitsValue(text.substr(8, 8))};
}

std::string bitsText(std::uint8_t value)
{
    std::string text(8, '0');
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1U << bit))
            text[7 - bit] = '1';
    return text;
}

std::string portText(PortBytes bytes)
{
    return bitsText(bytes.input) + bitsText(bytes.output);
}

} // namespace zanto
