#include "web/core/share_link.h"

#include "common/translate.h"

#include "assembler/translator.h"
#include "common/hextext.h"
#include "common/lines.h"
#include "common/machinecode.h"

#include <optional>

namespace zanto::web {

namespace {

constexpr std::string_view kClockNames[] = {"fastest", "0.5", "2", "10"};

// The length of the UTF-8 sequence that starts at text[i], 0 when it is not one.
std::size_t utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned value = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2, minimum = 0x80, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, minimum = 0x800, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, minimum = 0x10000, value = lead & 0x07;
    else
        return 0;
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool validUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexDigitValue(text[i + 1]);
            const int low = hexDigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (text[i] == '+') {
            out += ' '; // as forms encode a blank
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string partName(std::string_view key)
{
    if (key == "p")
        return translate("Link", "プログラム（p=）");
    if (key == "c")
        return translate("Link", "コメント（c=）");
    if (key == "s")
        return translate("Link", "ソース（s=）");
    return translate("Link", "クロックスピード（clock=）");
}

} // namespace

std::string percentEncode(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
            byte == '~') {
            out += c;
        } else {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0F];
        }
    }
    return out;
}

LinkReading readShareLink(std::string_view fragment)
{
    LinkReading reading;
    if (fragment.starts_with('#'))
        fragment.remove_prefix(1);
    std::optional<std::string_view> words, comment, clock, source;
    // The page's language (lang=) is the page's own; a fragment of nothing else is no link.
    bool empty = true;
    std::string twice;
    while (!fragment.empty()) {
        const std::size_t end = fragment.find('&');
        const std::string_view part = fragment.substr(0, end);
        fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
        const std::size_t equals = part.find('=');
        const std::string_view key = part.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
        if (key != "lang" && !part.empty())
            empty = false;
        std::optional<std::string_view> *slot = key == "p"       ? &words
                                                : key == "c"     ? &comment
                                                : key == "clock" ? &clock
                                                : key == "s"     ? &source
                                                                 : nullptr;
        if (!slot)
            continue;
        if (*slot && twice.empty())
            twice = key;
        *slot = value;
    }
    if (empty)
        return reading; // no fragment, or the language alone: the page opens as always
    reading.present = true;

    auto refuse = [&reading](std::string why) {
        reading.error = translate("Link", "このリンクのプログラムは読み込めません．") + why;
        return reading;
    };
    if (!twice.empty())
        return refuse(fill(translate("Link", "%1が2回あります．どちらを読むか決められません．"),
                           {partName(twice)}));
    if (!words)
        return refuse(translate("Link", "プログラム（p=）がありません．"));
    constexpr std::size_t digits = 2 * kProgramWords;
    if (words->size() != digits)
        return refuse(fill(translate("Link", "プログラム（p=）は16進数%1桁ですが，%2桁あります．"),
                           {std::to_string(digits), std::to_string(words->size())}));
    for (std::size_t i = 0; i < digits; ++i)
        if (hexDigitValue((*words)[i]) < 0)
            return refuse(
                fill(translate("Link", "プログラム（p=）の%1桁目が16進数の数字ではありません．"),
                     {std::to_string(i + 1)}));
    for (int i = 0; i < kProgramWords; ++i)
        reading.program.words[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
            hexDigitValue((*words)[2 * i]) * 16 + hexDigitValue((*words)[2 * i + 1]));

    if (comment) {
        const std::optional<std::string> text = percentDecode(*comment);
        if (!text)
            return refuse(translate("Link", "コメント（c=）の%の後に16進数2桁がありません．"));
        if (!validUtf8(*text))
            return refuse(translate("Link", "コメント（c=）がUTF-8の文字になっていません．"));
        if (text->size() > kMaxCommentLength)
            return refuse(translate("Link", "コメント（c=）が長すぎます．"));
        // A comment is one line: line ends and other control characters become blanks, as a
        // machine-code file writes them.
        reading.program.comment = *text;
        for (char &c : reading.program.comment)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = ' ';
    }

    if (clock) {
        int speed = -1;
        for (int i = 0; i < 4; ++i)
            if (*clock == kClockNames[i])
                speed = i;
        if (speed < 0)
            return refuse(translate(
                "Link", "クロックスピード（clock=）は fastest，0.5，2，10 のどれかです．"));
        reading.program.clockSpeed = speed;
    }

    if (source) {
        std::optional<std::string> text = percentDecode(*source);
        if (!text)
            return refuse(translate("Link", "ソース（s=）の%の後に16進数2桁がありません．"));
        if (!validUtf8(*text))
            return refuse(translate("Link", "ソース（s=）がUTF-8の文字になっていません．"));
        // The assembler's own limits: a link cannot put into the editor what it would refuse.
        const std::vector<std::string_view> lines = splitLines(*text);
        const Translation screened = screenSource(lines);
        if (screened.refused() && screened.refusal != Refusal::Empty)
            return refuse(fill(translate("Link", "ソース（s=）の%1"), {screened.closingMessage()}));
        reading.program.source = std::move(*text);
    }
    reading.ok = true;
    return reading;
}

MadeLink makeShareLink(const Memory &mem, std::string_view comment, int clockSpeed,
                       std::string_view source)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    MadeLink made;
    std::string &link = made.fragment;
    link = "p=";
    for (int i = 0; i < kProgramWords; ++i) {
        link += kDigits[mem[static_cast<std::size_t>(i)] >> 4];
        link += kDigits[mem[static_cast<std::size_t>(i)] & 0x0F];
    }
    if (!comment.empty())
        link += "&c=" + percentEncode(comment);
    if (clockSpeed >= 0 && clockSpeed < 4)
        link += "&clock=" + std::string(kClockNames[clockSpeed]);
    if (!source.empty()) {
        const std::string encoded = percentEncode(source);
        if (encoded.size() <= kMaxLinkSourceChars)
            link += "&s=" + encoded;
        else
            made.sourceLeftOut = true;
    }
    return made;
}

} // namespace zanto::web
