#include "assembler/translator.h"

#include "assembler/instruction_table.h"
#include "common/translate.h"

#include "assembler/numeric_reading.h"
#include "common/hextext.h"
#include "common/machinecode.h"

#include <algorithm>
#include <array>

namespace zanto {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kIdeographicSpace = "\u3000";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f';
}

constexpr const char *kBlanks = " \t\f";

// Control characters that no text file holds; tab and form feed are text.
bool holdsBinaryData(std::string_view line)
{
    for (const unsigned char c : line)
        if ((c < 0x20 && c != '\t' && c != '\f') || c == 0x7F)
            return true;
    return false;
}

// The next character of UTF-8 text; a byte that does not start a valid sequence stands for
// itself (in a range no character uses), so that such texts still compare byte for byte.
char32_t nextCharacter(std::string_view text, std::size_t &at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                              : (lead >> 3) == 0x1E ? 4 : 0;
    bool valid = length != 0 && at + length <= text.size();
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = (byte(at + i) & 0xC0) == 0x80;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (!valid) {
        ++at;
        return 0x110000 + lead;
    }
    at += length;
    return c;
}

// Upper case for the letters a source may hold: Latin (also accented and full-width), Greek
// and Cyrillic. Everything else is its own upper case.
char32_t upperCase(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0x3C2) // final sigma
        return 0x3A3;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size())
        if (upperCase(nextCharacter(a, i)) != upperCase(nextCharacter(b, j)))
            return false;
    return i == a.size() && j == b.size();
}

// The state of one translation: the source table, the per-address tables and the listing.
class Translator {
public:
    explicit Translator(std::span<const std::string_view> lines) : m_lines(lines) {}

    Translation run();

private:
    void append(std::string_view text);
    void appendError(std::string text, int lineIndex, std::size_t byte);
    std::string where(int lineIndex) const;
    void passOne();
    void instructionLine(std::string line, int lineIndex);
    void passTwo();
    void machineCodeListing();

    std::span<const std::string_view> m_lines;
    Translation m_result;
    int m_address = 0;
    std::array<std::uint8_t, kMaxAddresses> m_words{};
    std::array<std::string, kMaxAddresses> m_labels;
    std::array<std::string, kMaxAddresses> m_references;
};

void Translator::append(std::string_view text)
{
    m_result.listing += text;
    m_result.listing += kCrLf;
}

void Translator::appendError(std::string text, int lineIndex, std::size_t byte)
{
    m_result.error = true;
    append(text);
    m_result.errorPlaces.push_back({lineIndex, byte, text});
    m_result.errorLines.push_back(std::move(text));
}

// Errors of this translator's own checks name the source line as well as the address.
std::string Translator::where(int lineIndex) const
{
    return fill(translate("Assembler", "アドレス%1（%2行目）"),
                {std::to_string(m_address), std::to_string(lineIndex + 1)});
}

void Translator::passOne()
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string line(m_lines[i]);
        Trimblanks(line);
        LineSplit &split = m_result.splits.emplace_back();
        if (line.empty()) {
            append(translate("Assembler", "ブランク行をスキップ"));
        } else if (line.front() == ';') {
            split.kind = LineSplit::Kind::Comment;
            append(translate("Assembler", "コメント行をスキップ"));
        } else {
            split.kind = LineSplit::Kind::Instruction;
            instructionLine(std::move(line), static_cast<int>(i));
        }
    }
}

void Translator::instructionLine(std::string line, int lineIndex)
{
    // The source table holds no more lines than there are addresses, so m_address stays below
    // kMaxAddresses here.
    const auto address = static_cast<std::size_t>(m_address);
    LineSplit &split = m_result.splits.back();
    split.address = m_address;
    m_result.addressLines.push_back(lineIndex);
    // Where `line` starts in the line as read, as blanks and the label are taken off its front.
    std::size_t at = m_lines[static_cast<std::size_t>(lineIndex)].size() - line.size();
    const auto trimFront = [&](std::string &text) {
        const std::size_t before = text.size();
        Trimblanks(text);
        return before - text.size();
    };

    bool secondColon = false;
    std::size_t secondColonAt = 0;
    if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
        m_labels[address] = line.substr(0, colon);
        split.label = {at, at + colon};
        split.colon = at + colon;
        line.erase(0, colon + 1);
        at += colon + 1;
        at += trimFront(line);
        const std::size_t second = line.find(':');
        secondColon = second != std::string::npos;
        secondColonAt = at + second;
    }

    std::string mnemonic = line;
    std::string operand;
    split.mnemonic = {at, at + line.size()};
    if (const std::size_t blank = line.find_first_of(kBlanks); blank != std::string::npos) {
        mnemonic = line.substr(0, blank);
        split.mnemonic.end = at + blank;
        operand = line.substr(blank + 1);
        const std::size_t operandAt = at + blank + 1 + trimFront(operand);
        split.operand = {operandAt, operandAt + operand.size()};
    }

    if (secondColon) {
        // Which colon ends the label is anybody's guess, so nothing of the line is assembled.
        appendError(
            fill(translate("Assembler", "%1に2つ目の「:」があります．ラベルは1行に1つだけです．"),
                 {where(lineIndex)}),
            lineIndex, secondColonAt);
    } else {
        if (const auto code = Mnemlookup(mnemonic))
            m_words[address] = *code;
        else
            appendError(fill(translate("Assembler", "アドレス%1に文法エラーがあります．"),
                             {std::to_string(m_address)}),
                        lineIndex, mnemonic.empty() ? split.label.begin : split.mnemonic.begin);

        const Operand read = Operandread(operand);
        split.operandKind = read.kind;
        if (read.kind == Operand::Kind::Number) {
            // The value is ORed into the whole word, so anything outside a byte cannot be held.
            if (read.value < 0 || read.value > 0xFF)
                appendError(
                    fill(translate("Assembler", "%1のオペランド「%2」の値が 0～255 の範囲外です．"),
                         {where(lineIndex), operand}),
                    lineIndex, split.operand.begin);
            else
                m_words[address] = static_cast<std::uint8_t>(read.value | m_words[address]);
        } else if (read.kind == Operand::Kind::Reference) {
            m_references[address] = read.reference;
        }
    }

    std::string entry = translate("Assembler", "アドレス=") + std::to_string(m_address);
    entry.append(kIdeographicSpace)
        .append(translate("Assembler", "ラベル1="))
        .append(m_labels[address]);
    entry.append(kIdeographicSpace)
        .append(translate("Assembler", "ラベル2="))
        .append(m_references[address]);
    entry.append(kIdeographicSpace).append(translate("Assembler", "オペコード=")).append(mnemonic);
    entry.append(kIdeographicSpace).append(translate("Assembler", "オペランド=")).append(operand);
    append(entry);
    ++m_address;
}

void Translator::passTwo()
{
    const auto count = static_cast<std::size_t>(m_address);
    for (std::size_t r = 0; r < count; ++r) {
        if (m_references[r].empty())
            continue;
        bool found = false;
        // Every matching label is combined: a label defined twice ORs both addresses.
        for (std::size_t c = 0; c < count; ++c) {
            if (equalsIgnoringCase(m_labels[c], m_references[r])) {
                m_words[r] = static_cast<std::uint8_t>(c | m_words[r]);
                found = true;
            }
        }
        if (!found) {
            const int line = m_result.addressLines[r];
            appendError(fill(translate("Assembler", "アドレス%1と一致するラベルがありません．"),
                             {std::to_string(r)}),
                        line, m_result.splits[static_cast<std::size_t>(line)].operand.begin);
        }
    }
}

void Translator::machineCodeListing()
{
    append("");
    append(translate("Assembler", "機械語出力結果"));
    for (int r = 0; r < m_address; ++r)
        append(fill(translate("Assembler", "アドレス=%1  機械語=%2"),
                    {std::to_string(r), hexText(m_words[r])}));
}

Translation Translator::run()
{
    m_result = screenSource(m_lines);
    if (m_result.refused())
        return m_result;

    // The title is taken from the line as read, before any blank is trimmed.
    if (m_lines[0].starts_with(';'))
        m_result.title = std::string(m_lines[0].substr(1));

    append(translate(
        "Assembler",
        "行先頭ラベル，オペランドのラベル，オペコード，オペランドの分離とアドレス割付け"));
    passOne();
    passTwo();
    machineCodeListing();
    m_result.words.assign(m_words.begin(), m_words.begin() + m_address);
    return m_result;
}

} // namespace

void Trimblanks(std::string &line)
{
    std::size_t count = 0;
    while (count < line.size() && isBlank(line[count]))
        ++count;
    line.erase(0, count);
}

const InstructionEntry *instructionFor(std::string_view mnemonic)
{
    for (const InstructionEntry &entry : kInstructionTable)
        if (equalsIgnoringCase(mnemonic, entry.name))
            return &entry;
    return nullptr;
}

std::optional<std::uint8_t> Mnemlookup(std::string_view mnemonic)
{
    if (const InstructionEntry *entry = instructionFor(mnemonic))
        return entry->code;
    return std::nullopt;
}

Operand Operandread(std::string_view operand)
{
    Operand result;
    if (operand.empty())
        return result;
    const long long value = readNumber(operand);
    if (operand.front() == '0' || operand.front() == '&' || value != 0) {
        result.kind = Operand::Kind::Number;
        result.value = value;
    } else {
        result.kind = Operand::Kind::Reference;
        result.reference = std::string(operand);
    }
    return result;
}

Translation screenSource(std::span<const std::string_view> lines)
{
    Translation result;
    if (lines.empty()) {
        result.refusal = Refusal::Empty;
        return result;
    }
    // Checked in line order, so that a binary file is named as such before its length counts.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == kMaxSourceLines)
            result.refusal = Refusal::TooManyLines;
        else if (lines[i].size() > kMaxSourceLineBytes)
            result.refusal = Refusal::LineTooLong;
        else if (holdsBinaryData(lines[i]))
            result.refusal = Refusal::NotText;
        if (result.refused()) {
            result.refusedLine = static_cast<int>(i) + 1;
            return result;
        }
    }
    return result;
}

Translation translate(std::span<const std::string_view> lines)
{
    return Translator(lines).run();
}

std::string Translation::closingMessage() const
{
    const std::string line = std::to_string(refusedLine);
    switch (refusal) {
    case Refusal::None:
        return error ? translate("Assembler", "エラーがあります．機械語ファイルは作られません．")
                     : translate("Assembler", "アセンブルが完了しました．");
    case Refusal::Empty:
        return translate("Assembler", " 空のファイルです !!");
    case Refusal::TooManyLines:
        return fill(
            translate("Assembler", "%1行目：ソースファイルは%2行までです．アセンブルしません．"),
            {line, std::to_string(kMaxSourceLines)});
    case Refusal::LineTooLong:
        return fill(
            translate("Assembler", "%1行目が長すぎます（%2バイトまで）．アセンブルしません．"),
            {line, std::to_string(kMaxSourceLineBytes)});
    case Refusal::NotText:
        return fill(translate("Assembler",
                              "%1行目に文字以外のデータがあります．ソースファイルではありません．"),
                    {line});
    }
    return {};
}

namespace {

// The first `characters` characters of UTF-8 text, and "…" when that is not all of it.
std::string shortened(const std::string &text, std::size_t characters)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < characters && at < text.size(); ++n)
        nextCharacter(text, at);
    return at < text.size() ? text.substr(0, at) + "…" : text;
}

} // namespace

std::string Translation::errorSummary(std::size_t shown) const
{
    if (errorLines.empty())
        return {};
    const std::size_t count = errorLines.size();
    std::string text = fill(translate("Assembler", "エラーは%1件です．"), {std::to_string(count)});
    if (count > shown)
        text += fill(translate("Assembler", "はじめの%1件："), {std::to_string(shown)});
    for (std::size_t i = 0; i < count && i < shown; ++i)
        text += "\n" + shortened(errorLines[i], kSummaryLineCharacters);
    if (count > shown)
        text += "\n" + fill(translate("Assembler", "残りの%1件はログファイルにあります．"),
                            {std::to_string(count - shown)});
    return text;
}

std::size_t Translation::wordsBeyondMemory() const
{
    constexpr std::size_t memory = kMachineCodeWords;
    return words.size() > memory ? words.size() - memory : 0;
}

std::string Translation::memoryWarning() const
{
    const std::size_t beyond = wordsBeyondMemory();
    if (beyond == 0)
        return {};
    return fill(translate("Assembler", "警告：プログラムが%1語を超えています．アドレス1DHより後の%"
                                       "2語はシミュレータに読み込まれません．"),
                {std::to_string(kMachineCodeWords), std::to_string(beyond)});
}

std::string Translation::englishMemoryWarning() const
{
    const std::size_t beyond = wordsBeyondMemory();
    if (beyond == 0)
        return {};
    return "warning: " + std::to_string(beyond) + (beyond == 1 ? " word lies" : " words lie") +
           " beyond address 1DH; the simulator loads only 00H to 1DH";
}

std::string describeRefusal(const Translation &translation)
{
    const std::string line = std::to_string(translation.refusedLine);
    switch (translation.refusal) {
    case Refusal::None:
        return {};
    case Refusal::Empty:
        return "the source file is empty";
    case Refusal::TooManyLines:
        return "line " + line + ": a source holds at most " + std::to_string(kMaxSourceLines) +
               " lines";
    case Refusal::LineTooLong:
        return "line " + line + " is longer than " + std::to_string(kMaxSourceLineBytes) +
               " bytes";
    case Refusal::NotText:
        return "line " + line + " holds binary data; not an assembly source";
    }
    return {};
}

} // namespace zanto
