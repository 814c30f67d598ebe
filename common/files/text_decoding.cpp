#include "common/files/text_decoding.h"

#include <iconv.h>

#include <array>
#include <cstdint>

namespace zanto::files {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How the workbench has always read what code page 932 lacks: a byte that starts no character
// (or a lead byte before one that cannot follow it) as SUB, a well-formed pair that names no
// character as the replacement character.
constexpr char32_t kIllegal = 0x1A;
constexpr char32_t kUnassigned = 0xFFFD;

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// glibc's code page 932, one character at a time so that a byte it refuses costs only itself.
class Cp932 {
public:
    Cp932() : m_cd(iconv_open("UTF-8", "CP932")) {}
    ~Cp932()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Cp932(const Cp932 &) = delete;
    Cp932 &operator=(const Cp932 &) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Appends the UTF-8 of the character in `bytes`; false when it has none.
    bool convert(std::string_view bytes, std::string &out)
    {
        char *in = const_cast<char *>(bytes.data());
        std::size_t inLeft = bytes.size();
        std::array<char, 8> buffer{};
        char *to = buffer.data();
        std::size_t toLeft = buffer.size();
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1) || inLeft)
            return false;
        out.append(buffer.data(), static_cast<std::size_t>(to - buffer.data()));
        return true;
    }

private:
    iconv_t m_cd;
};

std::string decodeShiftJis(std::string_view bytes)
{
    Cp932 cp932;
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            // Three controls are swapped in the reading these files have always had (IBM's
            // table of code page 932): 1AH is FS, 1CH is DEL, 7FH is SUB.
            const char32_t c = byte == 0x1A   ? 0x1C
                               : byte == 0x1C ? 0x7F
                               : byte == 0x7F ? 0x1A
                                              : byte;
            appendUtf8(out, c);
            ++i;
        } else if (isLeadByte(byte)) {
            if (i + 1 >= bytes.size())
                break; // half a character at the very end: nothing of it is read
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            if (!isTrailByte(trail)) {
                appendUtf8(out, kIllegal); // the next byte is read on its own
                ++i;
                continue;
            }
            if (!cp932.valid() || !cp932.convert(bytes.substr(i, 2), out))
                appendUtf8(out, kUnassigned);
            i += 2;
        } else {
            if (!cp932.valid() || !cp932.convert(bytes.substr(i, 1), out))
                appendUtf8(out, kIllegal);
            ++i;
        }
    }
    return out;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            c = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            c = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            c = byte & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000) || c > 0x10FFFF ||
            (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string decodeFileText(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return decodeShiftJis(bytes);
}

std::string encodeFileText(std::string_view text)
{
    std::string bytes;
    if (text.starts_with(kByteOrderMark))
        bytes = kByteOrderMark;
    bytes.append(text);
    return bytes;
}

} // namespace zanto::files
