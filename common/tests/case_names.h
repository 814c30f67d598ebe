#pragma once

// Names for the cases of parameterised GoogleTest tests. ctest lists each case by the name its
// generator gives ("Texts/HexvalueTest.ReadsLeadingHexDigits/Blank_1_F"); a name holds letters,
// digits and underscores only, and GoogleTest refuses a suite whose names repeat.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace zanto::test {

// A text spelled as a case name: ASCII letters and digits stand for themselves, a space becomes
// "_", the other characters a word of their own ("&H1F" gives "AmpH1F", "0.5" gives "0Dot5",
// "" gives "Empty"; digits alone follow "Digits", so that "5" is not taken for the index of a
// case). Full-width letters and digits follow "Wide" ("ＡＤＤ" gives "WideADD"); any
// other character is "U" and its code point in hex.
inline std::string spelled(std::string_view text)
{
    if (text.empty())
        return "Empty";
    std::string name;
    bool wide = false;
    for (std::size_t at = 0; at < text.size();) {
        // One character of UTF-8; a byte that starts no valid sequence stands for itself.
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                              : (lead >> 3) == 0x1E ? 4 : 1;
        if (at + length > text.size())
            length = 1;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        at += length;

        const bool isWide = c >= 0xFF01 && c <= 0xFF5E;
        if (isWide && !wide)
            name += "Wide";
        wide = isWide;
        if (isWide)
            c -= 0xFEE0;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case ' ': name += '_'; break;
        case '\t': name += "Tab"; break;
        case '\n': name += "Lf"; break;
        case '\r': name += "Cr"; break;
        case '\f': name += "Ff"; break;
        case '\v': name += "Vt"; break;
        case '\0': name += "Nul"; break;
        case '&': name += "Amp"; break;
        case '.': name += "Dot"; break;
        case ',': name += "Comma"; break;
        case '-': name += "Minus"; break;
        case '+': name += "Plus"; break;
        case ';': name += "Semicolon"; break;
        case ':': name += "Colon"; break;
        case '_': name += "Underscore"; break;
        case '"': name += "Quote"; break;
        case '\'': name += "Apostrophe"; break;
        case '(': name += "Open"; break;
        case ')': name += "Close"; break;
        default: {
            char code[16];
            std::snprintf(code, sizeof code, "U%04X", static_cast<unsigned>(c));
            name += code;
        }
        }
    }
    if (name.find_first_not_of("0123456789") == std::string::npos)
        name = "Digits" + name;
    return name;
}

// The generator for cases that carry their own name in a member `name`.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return std::string(info.param.name);
    }
};

// The generator for cases named by a text member: CaseText<&Case::text>.
template <auto member>
struct CaseText {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return spelled(info.param.*member);
    }
};

} // namespace zanto::test
