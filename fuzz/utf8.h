#pragma once

#include <cstddef>
#include <string_view>

// Well-formed UTF-8 as the Unicode standard defines it (table 3-7): no overlong form, no
// surrogate, nothing above U+10FFFF. Written byte range by byte range, apart from any decoder the
// code under test uses.
inline bool isWellFormedUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto in = [](unsigned char b, unsigned char low, unsigned char high) {
        return b >= low && b <= high;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b0 = byte(i);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (b0 <= 0x7F)
            length = 1;
        else if (in(b0, 0xC2, 0xDF))
            length = 2;
        else if (b0 == 0xE0)
            length = 3, low = 0xA0;
        else if (in(b0, 0xE1, 0xEC) || in(b0, 0xEE, 0xEF))
            length = 3;
        else if (b0 == 0xED)
            length = 3, high = 0x9F;
        else if (b0 == 0xF0)
            length = 4, low = 0x90;
        else if (in(b0, 0xF1, 0xF3))
            length = 4;
        else if (b0 == 0xF4)
            length = 4, high = 0x8F;
        else
            return false;
        if (i + length > text.size())
            return false;
        if (length > 1 && !in(byte(i + 1), low, high))
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!in(byte(i + k), 0x80, 0xBF))
                return false;
        i += length;
    }
    return true;
}
