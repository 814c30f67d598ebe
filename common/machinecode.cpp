#include "common/machinecode.h"

#include "common/translate.h"

#include "common/hextext.h"

#include <cctype>

namespace zanto {

bool hasControlCharacters(std::string_view line)
{
    for (unsigned char c : line)
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return true;
    return false;
}

static MachineCodeResult failure(MachineCodeError error, int line)
{
    MachineCodeResult result;
    result.error = error;
    result.line = line;
    return result;
}

static std::optional<MachineCodeError> lineFault(std::string_view line, std::size_t limit)
{
    if (line.size() > limit)
        return MachineCodeError::LineTooLong;
    if (hasControlCharacters(line))
        return MachineCodeError::NotText;
    return std::nullopt;
}

// A line as this program writes words: hexadecimal digits, blanks around them (or nothing).
static bool isWordLine(std::string_view line)
{
    for (char c : line)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ' ' && c != '\t')
            return false;
    return true;
}

MachineCodeResult readMachineCode(std::string_view text)
{
    // A CR before CR LF (a file whose line ends were converted twice) would end a line of its own
    // and put an empty line, which loads as 0, between every two words: such a file is refused
    // at the first of them, as it was before a lone CR ended a line.
    if (const std::size_t doubled = text.find("\r\r\n"); doubled != std::string_view::npos)
        return failure(MachineCodeError::NotText,
                       static_cast<int>(splitLines(text.substr(0, doubled + 1)).size()));

    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.empty())
        return failure(MachineCodeError::Empty, 1);

    MachineCodeImage image;
    int foreignLine = 0;
    std::string foreignText;
    if (auto fault = lineFault(lines[0], kMaxCommentLength))
        return failure(*fault, 1);
    image.comment = std::string(lines[0]);

    for (std::size_t i = 1; i < lines.size() && image.words.size() < kMachineCodeWords; ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        if (auto fault = lineFault(lines[i], kMaxLineLength))
            return failure(*fault, lineNumber);
        const std::uint32_t value = Hexvalue(lines[i]);
        if (value > 0xFF)
            return failure(MachineCodeError::ValueTooLarge, lineNumber);
        image.words.push_back(static_cast<std::uint8_t>(value));
        if (!foreignLine && !isWordLine(lines[i])) {
            foreignLine = lineNumber;
            foreignText = std::string(lines[i]);
        }
    }

    MachineCodeResult result;
    result.image = std::move(image);
    result.foreignLine = foreignLine;
    result.foreignText = std::move(foreignText);
    return result;
}

std::string writeMachineCode(std::string_view comment, std::span<const std::uint8_t> words)
{
    std::string text;
    text.reserve(comment.size() + 2 + words.size() * 4);
    for (char c : comment)
        text += hasControlCharacters(std::string_view(&c, 1)) ? ' ' : c;
    text += "\r\n";
    for (std::uint8_t word : words) {
        text += hexText(word);
        text += "\r\n";
    }
    return text;
}

std::string describeJapanese(const MachineCodeResult &result)
{
    const std::string line = std::to_string(result.line);
    switch (result.error) {
    case MachineCodeError::None:
        return {};
    case MachineCodeError::Empty:
        return translate("Simulator", "空のファイルです．読み込みません．");
    case MachineCodeError::NotText:
        return fill(
            translate("Simulator",
                      "%1 行目に文字以外のデータがあります．機械語ファイルではありません．"),
            {line});
    case MachineCodeError::LineTooLong:
        return fill(translate("Simulator", "%1 行目が長すぎます．機械語ファイルではありません．"),
                    {line});
    case MachineCodeError::ValueTooLarge:
        return fill(translate("Simulator", "%1 行目の値が FF を越えています．読み込みません．"),
                    {line});
    }
    return {};
}

std::string describeEnglish(const MachineCodeResult &result)
{
    const std::string line = std::to_string(result.line);
    switch (result.error) {
    case MachineCodeError::None:
        return {};
    case MachineCodeError::Empty:
        return "the file is empty (no comment line)";
    case MachineCodeError::NotText:
        return "line " + line + " holds binary data; not a machine-code file";
    case MachineCodeError::LineTooLong:
        return "line " + line + " is longer than " +
               std::to_string(result.line == 1 ? kMaxCommentLength : kMaxLineLength) +
               " bytes; not a machine-code file";
    case MachineCodeError::ValueTooLarge:
        return "line " + line + ": the word exceeds FF";
    }
    return {};
}

} // namespace zanto
