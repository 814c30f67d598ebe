#include "grading/display_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace zanto {

namespace {

struct Decoded {
    char32_t code = 0;
    std::size_t length = 0; // 0: the byte at the start is not a valid character's first byte
};

// One UTF-8 character at the start of text; overlong forms, surrogates and values beyond
// U+10FFFF are not valid.
Decoded decodeOne(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return {first, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2, code = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, code = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, code = first & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

std::string hexEscape(const char *format, unsigned value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

using Range = std::pair<char32_t, char32_t>;

// East Asian Wide and Fullwidth characters (Unicode's EastAsianWidth.txt, W and F), merged into
// ranges. Kept here rather than taken from the C library, whose answer depends on the locale
// and which the web edition of the grader does not have.
constexpr std::array kWide = {
    Range{0x1100, 0x115F},   Range{0x231A, 0x231B},   Range{0x2329, 0x232A},
    Range{0x23E9, 0x23EC},   Range{0x23F0, 0x23F0},   Range{0x23F3, 0x23F3},
    Range{0x25FD, 0x25FE},   Range{0x2614, 0x2615},   Range{0x2648, 0x2653},
    Range{0x267F, 0x267F},   Range{0x2693, 0x2693},   Range{0x26A1, 0x26A1},
    Range{0x26AA, 0x26AB},   Range{0x26BD, 0x26BE},   Range{0x26C4, 0x26C5},
    Range{0x26CE, 0x26CE},   Range{0x26D4, 0x26D4},   Range{0x26EA, 0x26EA},
    Range{0x26F2, 0x26F3},   Range{0x26F5, 0x26F5},   Range{0x26FA, 0x26FA},
    Range{0x26FD, 0x26FD},   Range{0x2705, 0x2705},   Range{0x270A, 0x270B},
    Range{0x2728, 0x2728},   Range{0x274C, 0x274C},   Range{0x274E, 0x274E},
    Range{0x2753, 0x2755},   Range{0x2757, 0x2757},   Range{0x2795, 0x2797},
    Range{0x27B0, 0x27B0},   Range{0x27BF, 0x27BF},   Range{0x2B1B, 0x2B1C},
    Range{0x2B50, 0x2B50},   Range{0x2B55, 0x2B55},   Range{0x2E80, 0x303E},
    Range{0x3041, 0x3247},   Range{0x3250, 0x4DBF},   Range{0x4E00, 0xA4CF},
    Range{0xA960, 0xA97F},   Range{0xAC00, 0xD7A3},   Range{0xF900, 0xFAFF},
    Range{0xFE10, 0xFE19},   Range{0xFE30, 0xFE6F},   Range{0xFF00, 0xFF60},
    Range{0xFFE0, 0xFFE6},   Range{0x16FE0, 0x16FE4}, Range{0x17000, 0x18CFF},
    Range{0x1B000, 0x1B2FF}, Range{0x1F004, 0x1F004}, Range{0x1F0CF, 0x1F0CF},
    Range{0x1F18E, 0x1F18E}, Range{0x1F191, 0x1F19A}, Range{0x1F200, 0x1F2FF},
    Range{0x1F300, 0x1F320}, Range{0x1F32D, 0x1F335}, Range{0x1F337, 0x1F37C},
    Range{0x1F37E, 0x1F393}, Range{0x1F3A0, 0x1F3CA}, Range{0x1F3CF, 0x1F3D3},
    Range{0x1F3E0, 0x1F3F0}, Range{0x1F3F4, 0x1F3F4}, Range{0x1F3F8, 0x1F43E},
    Range{0x1F440, 0x1F440}, Range{0x1F442, 0x1F4FC}, Range{0x1F4FF, 0x1F53D},
    Range{0x1F54B, 0x1F54E}, Range{0x1F550, 0x1F567}, Range{0x1F57A, 0x1F57A},
    Range{0x1F595, 0x1F596}, Range{0x1F5A4, 0x1F5A4}, Range{0x1F5FB, 0x1F64F},
    Range{0x1F680, 0x1F6C5}, Range{0x1F6CC, 0x1F6CC}, Range{0x1F6D0, 0x1F6D2},
    Range{0x1F6D5, 0x1F6D7}, Range{0x1F6EB, 0x1F6EC}, Range{0x1F6F4, 0x1F6FC},
    Range{0x1F7E0, 0x1F7EB}, Range{0x1F90C, 0x1F93A}, Range{0x1F93C, 0x1F945},
    Range{0x1F947, 0x1F9FF}, Range{0x1FA70, 0x1FAFF}, Range{0x20000, 0x2FFFD},
    Range{0x30000, 0x3FFFD},
};

// Marks that join the character before them and take no column of their own: combining
// diacritics (the voiced sound marks of kana written apart among them, as file names from some
// systems are), zero-width characters and variation selectors.
constexpr std::array kZeroWidth = {
    Range{0x0300, 0x036F}, Range{0x0483, 0x0489}, Range{0x0591, 0x05BD},   Range{0x0610, 0x061A},
    Range{0x064B, 0x065F}, Range{0x1AB0, 0x1AFF}, Range{0x1DC0, 0x1DFF},   Range{0x200B, 0x200F},
    Range{0x20D0, 0x20FF}, Range{0x302A, 0x302D}, Range{0x3099, 0x309A},   Range{0xFE00, 0xFE0F},
    Range{0xFE20, 0xFE2F}, Range{0xFEFF, 0xFEFF}, Range{0xE0100, 0xE01EF},
};

template <std::size_t N> bool inRanges(const std::array<Range, N> &ranges, char32_t code)
{
    const auto it = std::upper_bound(ranges.begin(), ranges.end(), code,
                                     [](char32_t c, const Range &r) { return c < r.first; });
    return it != ranges.begin() && code <= std::prev(it)->second;
}

// Characters that change how the text around them shows (its direction, or a line break
// inside a row) rather than show themselves.
bool isFormatControl(char32_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

std::string validUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const Decoded one = decodeOne(bytes);
        if (one.length == 0) {
            text += hexEscape("\\x%02x", static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
        } else {
            text.append(bytes.substr(0, one.length));
            bytes.remove_prefix(one.length);
        }
    }
    return text;
}

std::string visibleText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const Decoded one = decodeOne(text);
        if (one.length == 0) {
            shown += hexEscape("\\x%02x", static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const char32_t c = one.code;
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else if (c < 0x20 || c == 0x7F)
            shown += hexEscape("\\x%02x", static_cast<unsigned>(c));
        else if ((c >= 0x80 && c <= 0x9F) || isFormatControl(c))
            shown += hexEscape("\\u%04x", static_cast<unsigned>(c));
        else
            shown.append(text.substr(0, one.length));
        text.remove_prefix(one.length);
    }
    return shown;
}

std::string fileNameText(std::string_view bytes)
{
    // A backslash is one byte that is never part of a longer UTF-8 character, so the text
    // between two of them is shown on its own.
    std::string shown;
    for (std::size_t at = 0;;) {
        const std::size_t slash = bytes.find('\\', at);
        shown += visibleText(bytes.substr(at, slash == std::string_view::npos ? slash : slash - at));
        if (slash == std::string_view::npos)
            return shown;
        shown += "\\\\";
        at = slash + 1;
    }
}

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    while (!text.empty()) {
        const Decoded one = decodeOne(text);
        if (one.length == 0) {
            ++width;
            text.remove_prefix(1);
            continue;
        }
        if (inRanges(kZeroWidth, one.code))
            ;
        else if (inRanges(kWide, one.code))
            width += 2;
        else
            width += 1;
        text.remove_prefix(one.length);
    }
    return width;
}

std::string cutToWidth(std::string_view text, std::size_t width)
{
    if (displayWidth(text) <= width)
        return std::string(text);
    // The characters from the end, as many as fit beside the "…".
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        const Decoded one = decodeOne(text);
        const std::size_t length = one.length == 0 ? 1 : one.length;
        characters.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    std::size_t used = 1;
    std::size_t first = characters.size();
    while (first > 0) {
        const std::size_t columns = displayWidth(characters[first - 1]);
        if (used + columns > width)
            break;
        used += columns;
        --first;
    }
    std::string cut = "…";
    for (std::size_t i = first; i < characters.size(); ++i)
        cut.append(characters[i]);
    return cut;
}

} // namespace zanto
