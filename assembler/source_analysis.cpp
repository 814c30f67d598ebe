#include "assembler/source_analysis.h"

#include "assembler/numeric_reading.h"
#include "common/lines.h"
#include "common/machinecode.h"
#include "common/translate.h"

#include <algorithm>
#include <tuple>

namespace zanto {

namespace {

// UTF-16 units and characters of UTF-8 text; a byte that starts no sequence counts as one.
struct Counts {
    int units = 0;
    int characters = 0;
};

Counts count(std::string_view text)
{
    Counts counts;
    for (const unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue;
        ++counts.characters;
        counts.units += c >= 0xF0 ? 2 : 1;
    }
    return counts;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f';
}

// Spans of one line as read, turned into the units an editor counts in.
class LineText {
public:
    LineText(int lineNumber, std::string_view text) : m_line(lineNumber), m_text(text) {}

    int unitsTo(std::size_t byte) const { return count(m_text.substr(0, byte)).units; }
    int columnOf(std::size_t byte) const { return count(m_text.substr(0, byte)).characters + 1; }

    SourceToken token(std::size_t begin, std::size_t end, TokenKind kind) const
    {
        return {m_line, unitsTo(begin), unitsTo(end) - unitsTo(begin), kind, {}};
    }
    SourceMark mark(MarkSeverity severity, std::size_t begin, std::size_t end,
                    std::string text) const
    {
        const int start = unitsTo(begin);
        return {severity, m_line, columnOf(begin), start, std::max(unitsTo(end) - start, 1),
                std::move(text)};
    }
    // The end of a span without the blanks that close it.
    std::size_t trimmedEnd(std::size_t begin, std::size_t end) const
    {
        while (end > begin && isBlank(m_text[end - 1]))
            --end;
        return end;
    }
    std::string_view text() const { return m_text; }

private:
    int m_line;
    std::string_view m_text;
};

// A number operand: the digits read, then what the reading ignores: a comment, or other text.
void numberTokens(const LineText &line, const ByteSpan &operand, std::vector<SourceToken> &tokens)
{
    const std::string_view text = line.text().substr(operand.begin, operand.end - operand.begin);
    const NumberReading reading = readNumberExtent(text);
    std::size_t at = operand.begin + std::max<std::size_t>(reading.end, 1);
    tokens.push_back(line.token(operand.begin, at,
                                reading.hexadecimal ? TokenKind::Hexadecimal : TokenKind::Decimal));
    while (at < operand.end && isBlank(line.text()[at]))
        ++at;
    if (at >= operand.end)
        return;
    const std::size_t comment = line.text().find(';', at);
    const std::size_t ignoredEnd = std::min(comment, operand.end);
    if (ignoredEnd > at)
        tokens.push_back(
            line.token(at, line.trimmedEnd(at, ignoredEnd), TokenKind::Ignored));
    if (comment < operand.end)
        tokens.push_back(line.token(comment, operand.end, TokenKind::Comment));
}

// The part of the line an error's place names: the mnemonic, the operand or the label it starts.
ByteSpan errorSpan(const LineSplit &split, std::size_t byte)
{
    if (split.mnemonic.begin == byte && !split.mnemonic.empty())
        return split.mnemonic;
    if (split.operand.begin == byte && !split.operand.empty())
        return split.operand;
    if (split.label.begin == byte && split.colon != std::string::npos)
        return {split.label.begin, split.colon + 1};
    return {byte, byte + 1};
}

void analyzeInstruction(const LineText &line, const LineSplit &split, SourceAnalysis &analysis)
{
    if (split.colon != std::string::npos) {
        analysis.tokens.push_back(line.token(split.label.begin, split.colon + 1, TokenKind::Label));
        // A colon in a comment ends a label: the text before it, comment and all, is the label.
        const std::string_view label =
            line.text().substr(split.label.begin, split.label.end - split.label.begin);
        if (const std::size_t semicolon = label.find(';'); semicolon != std::string_view::npos)
            analysis.marks.push_back(line.mark(
                MarkSeverity::Warning, split.label.begin + semicolon, split.colon + 1,
                fill(translate("Assembler",
                               "コメントの中の「:」で行先頭ラベルが終わっています（ラベル「%1」）．"
                               "コメントに「:」を書くときは別の行にしてください．"),
                     {std::string(label)})));
    }
    const std::string_view mnemonic =
        line.text().substr(split.mnemonic.begin, split.mnemonic.end - split.mnemonic.begin);
    if (Mnemlookup(mnemonic)) {
        analysis.tokens.push_back(
            line.token(split.mnemonic.begin, split.mnemonic.end, TokenKind::Mnemonic));
        analysis.tokens.back().hover = instructionHover(mnemonic);
    }

    if (split.operandKind == Operand::Kind::Number) {
        numberTokens(line, split.operand, analysis.tokens);
    } else if (split.operandKind == Operand::Kind::Reference) {
        analysis.tokens.push_back(line.token(split.operand.begin,
                                             line.trimmedEnd(split.operand.begin, split.operand.end),
                                             TokenKind::Reference));
        // The operand is taken whole: a comment after a label is part of the name looked for.
        const std::string_view operand =
            line.text().substr(split.operand.begin, split.operand.end - split.operand.begin);
        if (const std::size_t semicolon = operand.find(';'); semicolon != std::string_view::npos)
            analysis.marks.push_back(line.mark(
                MarkSeverity::Warning, split.operand.begin + semicolon, split.operand.end,
                fill(translate("Assembler",
                               "コメントもオペランドのラベル名の一部になります（「%1」）．"
                               "ラベルの後のコメントは別の行に書いてください．"),
                     {std::string(operand)})));
    }
}

// The machine-code entries at the listing's end, one per address, without their line ends.
std::vector<std::string> machineCodeEntries(const Translation &translation)
{
    const std::vector<std::string_view> listing = splitLines(translation.listing);
    const std::size_t n = translation.words.size();
    std::vector<std::string> entries;
    for (std::size_t i = listing.size() - std::min(n, listing.size()); i < listing.size(); ++i)
        entries.emplace_back(listing[i]);
    return entries;
}

} // namespace

int SourceAnalysis::lineOfAddress(int address) const
{
    const std::vector<int> &lines = translation.addressLines;
    if (address < 0 || static_cast<std::size_t>(address) >= lines.size())
        return 0;
    return lines[static_cast<std::size_t>(address)] + 1;
}

void EditorLoad::take(const Translation &translation)
{
    const std::size_t loaded =
        std::min<std::size_t>(translation.words.size(), kMachineCodeWords);
    words.assign(translation.words.begin(),
                 translation.words.begin() + static_cast<std::ptrdiff_t>(loaded));
    addressLines = translation.addressLines;
}

int EditorLoad::lineOf(int address, const std::uint8_t *memory,
                          const SourceAnalysis &now) const
{
    const auto at = static_cast<std::size_t>(address);
    if (address < 0 || at >= words.size() || !memory || memory[at] != words[at])
        return 0;
    const std::vector<std::uint8_t> &current = now.translation.words;
    if (current.size() >= words.size() && std::equal(words.begin(), words.end(), current.begin()))
        return now.lineOfAddress(address);
    return at < addressLines.size() ? addressLines[at] + 1 : 0;
}

std::string instructionHover(std::string_view mnemonic)
{
    const InstructionEntry *entry = instructionFor(mnemonic);
    // The summaries are literals, so each view ends in the literal's terminating zero.
    return entry ? std::string(entry->name) + ": " + translate("Instructions", entry->summary.data())
                 : std::string();
}

const char *severityName(MarkSeverity severity)
{
    return severity == MarkSeverity::Error ? "error" : "warning";
}

SourceAnalysis analyzeSource(std::string_view text)
{
    SourceAnalysis analysis;
    const std::vector<std::string_view> lines = splitLines(text);
    analysis.translation = translate(lines);
    const Translation &translation = analysis.translation;
    analysis.lines.resize(lines.size());

    if (translation.refusal != Refusal::None && translation.refusal != Refusal::Empty) {
        const auto index = static_cast<std::size_t>(translation.refusedLine - 1);
        const LineText line(translation.refusedLine, index < lines.size() ? lines[index] : "");
        analysis.marks.push_back(line.mark(MarkSeverity::Error, 0, line.text().size(),
                                           translation.closingMessage()));
    }

    const std::vector<std::string> entries = machineCodeEntries(translation);
    for (std::size_t i = 0; i < translation.splits.size(); ++i) {
        const LineSplit &split = translation.splits[i];
        const LineText line(static_cast<int>(i) + 1, lines[i]);
        if (split.kind == LineSplit::Kind::Comment) {
            const bool title = i == 0 && lines[0].starts_with(';');
            const std::size_t begin = title ? 0 : lines[i].find(';');
            analysis.tokens.push_back(line.token(begin, lines[i].size(),
                                                 title ? TokenKind::Title : TokenKind::Comment));
        } else if (split.kind == LineSplit::Kind::Instruction) {
            const auto address = static_cast<std::size_t>(split.address);
            analysis.lines[i] = {split.address, address < entries.size() ? entries[address] : ""};
            analyzeInstruction(line, split, analysis);
        }
    }

    for (const ErrorPlace &place : translation.errorPlaces) {
        const auto index = static_cast<std::size_t>(place.line);
        const LineText line(place.line + 1, lines[index]);
        const ByteSpan span = errorSpan(translation.splits[index], place.byte);
        analysis.marks.push_back(
            line.mark(MarkSeverity::Error, place.byte, span.end, place.text));
    }

    // Words after 1DH are never loaded: the warning stands at the first of them.
    if (translation.wordsBeyondMemory() > 0) {
        const auto index = static_cast<std::size_t>(translation.addressLines[kMachineCodeWords]);
        const LineText line(static_cast<int>(index) + 1, lines[index]);
        const ByteSpan mnemonic = translation.splits[index].mnemonic;
        // A mark says by its kind that it warns; the box's text says so in words.
        std::string text = translation.memoryWarning();
        if (const std::string prefix = translate("Assembler", "警告："); text.starts_with(prefix))
            text.erase(0, prefix.size());
        analysis.marks.push_back(
            line.mark(MarkSeverity::Warning, mnemonic.begin, mnemonic.end, std::move(text)));
    }

    std::stable_sort(analysis.marks.begin(), analysis.marks.end(),
                     [](const SourceMark &a, const SourceMark &b) {
                         return std::tie(a.line, a.column) < std::tie(b.line, b.column);
                     });
    return analysis;
}

} // namespace zanto
