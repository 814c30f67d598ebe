#include "assembler/source_analysis.h"

#include "common/lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<const SourceMark *> marksOf(const SourceAnalysis &analysis, MarkSeverity severity)
{
    std::vector<const SourceMark *> marks;
    for (const SourceMark &mark : analysis.marks)
        if (mark.severity == severity)
            marks.push_back(&mark);
    return marks;
}

const std::string kCountdownWithTypo = ";Count down\r\n"
                                       "        LD    COUNT\r\n"
                                       "LOOP:   STT   &H1F\r\n"
                                       "        SUB   ONE\r\n"
                                       "        JPNZ  LOOP\r\n"
                                       "        HALT\r\n"
                                       "COUNT:  DB    5\r\n"
                                       "ONE:    DB    1\r\n";

TEST(SourceAnalysis, MarksAnErrorAtItsLineWithTheTranslatorsTextAndListsEveryAddress)
{
    const SourceAnalysis analysis = analyzeSource(kCountdownWithTypo);
    const auto errors = marksOf(analysis, MarkSeverity::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->line, 3);
    EXPECT_EQ(errors[0]->column, 9);
    EXPECT_EQ(errors[0]->start, 8);
    EXPECT_EQ(errors[0]->length, 3); // STT
    EXPECT_EQ(errors[0]->text, analysis.translation.errorLines.at(0));
    EXPECT_EQ(errors[0]->text, "アドレス1に文法エラーがあります．");

    // Every instruction line carries the log's entry of its address; the others none.
    ASSERT_EQ(analysis.lines.size(), 8u);
    EXPECT_EQ(analysis.lines[0].address, -1);
    EXPECT_EQ(analysis.lines[0].listing, "");
    const std::string logText = analysis.translation.logText(); // the lines below view it
    const std::vector<std::string_view> log = splitLines(logText);
    for (int address = 0; address < 7; ++address) {
        const ListedLine &line = analysis.lines[static_cast<std::size_t>(address) + 1];
        EXPECT_EQ(line.address, address);
        EXPECT_NE(std::find(log.begin(), log.end(), line.listing), log.end()) << line.listing;
    }
    EXPECT_EQ(analysis.lines[4].listing, "アドレス=3  機械語=E1");

    const SourceAnalysis fixed = analyzeSource(std::string(kCountdownWithTypo).replace(
        kCountdownWithTypo.find("STT "), 4, "ST  "));
    EXPECT_THAT(fixed.marks, IsEmpty());
    EXPECT_FALSE(fixed.hasErrors());
}

TEST(SourceAnalysis, MapsAddressesToTheirLinesPastBlankAndCommentLines)
{
    const SourceAnalysis analysis = analyzeSource(";t\n\nADD 1\n  ; note\nHALT\n");
    EXPECT_EQ(analysis.lineOfAddress(0), 3);
    EXPECT_EQ(analysis.lineOfAddress(1), 5);
    EXPECT_EQ(analysis.lineOfAddress(2), 0);
    EXPECT_EQ(analysis.lineOfAddress(-1), 0);
}

struct MarkCase {
    const char *name;
    std::string source;
    MarkSeverity severity;
    int line;
    int column;
    int start; // UTF-16 units
    int length;
    const char *says;
};

void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.name;
}

class Marks : public testing::TestWithParam<MarkCase> {};

TEST_P(Marks, StandAtTheirPlace)
{
    const MarkCase &c = GetParam();
    const SourceAnalysis analysis = analyzeSource(c.source);
    const auto marks = marksOf(analysis, c.severity);
    ASSERT_EQ(marks.size(), 1u) << (analysis.marks.empty() ? "" : analysis.marks[0].text);
    EXPECT_EQ(marks[0]->line, c.line);
    EXPECT_EQ(marks[0]->column, c.column);
    EXPECT_EQ(marks[0]->start, c.start);
    EXPECT_EQ(marks[0]->length, c.length);
    EXPECT_THAT(marks[0]->text, HasSubstr(c.says));
}

std::string beyondMemory()
{
    std::string source = ";long\n";
    for (int i = 0; i < 31; ++i)
        source += "  HALT\n";
    return source;
}

INSTANTIATE_TEST_SUITE_P(
    Source, Marks,
    testing::Values(
        MarkCase{"CommentAfterLabelOperand", "LOOP: ADD 1\n  JPC LOOP ; back\n",
                 MarkSeverity::Warning, 2, 12, 11, 6, "オペランドのラベル名の一部"},
        MarkCase{"ColonInComment", "  ADD 5 ; why: here\n", MarkSeverity::Warning, 1, 9, 8, 6,
                 "コメントの中の「:」"},
        MarkCase{"PastAddress1DH", beyondMemory(), MarkSeverity::Warning, 32, 3, 2, 4,
                 "アドレス1DHより後の1語"},
        MarkCase{"UnresolvedLabel", "  JPC NOWHERE\n", MarkSeverity::Error, 1, 7, 6, 7,
                 "アドレス0と一致するラベルがありません．"},
        MarkCase{"LabelAlone", "HALT\nLOOP:\n", MarkSeverity::Error, 2, 1, 0, 5,
                 "アドレス1に文法エラーがあります．"},
        MarkCase{"OperandOutOfRange", "DB 256\n", MarkSeverity::Error, 1, 4, 3, 3,
                 "「256」の値が 0～255 の範囲外です．"},
        MarkCase{"SecondColon", "A: B: HALT\n", MarkSeverity::Error, 1, 5, 4, 1,
                 "2つ目の「:」"},
        // Columns count characters, positions UTF-16 units: 𝑥 is one character, two units.
        MarkCase{"CharactersOutsideTheBasicPlane", "あ𝑥𝑥: FOO\n", MarkSeverity::Error, 1, 6, 7,
                 3, "文法エラー"}),
    [](const testing::TestParamInfo<MarkCase> &info) { return std::string(info.param.name); });

TEST(SourceAnalysis, RefusesASourceOfMoreLinesThanTheTablesHoldAtTheFirstLineTooMany)
{
    std::string source;
    for (int i = 0; i < 102; ++i)
        source += "HALT\n";
    const SourceAnalysis analysis = analyzeSource(source);
    ASSERT_EQ(analysis.marks.size(), 1u);
    EXPECT_EQ(analysis.marks[0].line, 102);
    EXPECT_EQ(analysis.marks[0].text, analysis.translation.closingMessage());
    EXPECT_TRUE(analysis.hasErrors());
    EXPECT_THAT(analyzeSource("").marks, IsEmpty());
}

struct Piece {
    int line, start, length;
    TokenKind kind;
    bool operator==(const Piece &) const = default;
};

void PrintTo(const Piece &p, std::ostream *os)
{
    *os << "{" << p.line << "," << p.start << "," << p.length << "," << int(p.kind) << "}";
}

std::vector<Piece> piecesOf(const std::string &source)
{
    std::vector<Piece> pieces;
    for (const SourceToken &t : analyzeSource(source).tokens)
        pieces.push_back({t.line, t.start, t.length, t.kind});
    return pieces;
}

TEST(SourceAnalysis, ColoursEachPartAsTheTranslatorReadsIt)
{
    using K = TokenKind;
    EXPECT_THAT(piecesOf(";title\n  ; note\nLOOP: ST &H1F ; out\n"),
                ElementsAre(Piece{1, 0, 6, K::Title}, Piece{2, 2, 6, K::Comment},
                            Piece{3, 0, 5, K::Label}, Piece{3, 6, 2, K::Mnemonic},
                            Piece{3, 9, 4, K::Hexadecimal}, Piece{3, 14, 5, K::Comment}));
    // The reading stops at the F of 1FH: only 1 is the number.
    EXPECT_THAT(piecesOf(" ST 1FH\n"),
                ElementsAre(Piece{1, 1, 2, K::Mnemonic}, Piece{1, 4, 1, K::Decimal},
                            Piece{1, 5, 2, K::Ignored}));
    // A label operand is taken whole, a comment after it included; an unknown mnemonic is not
    // coloured (its error mark shows it).
    EXPECT_THAT(piecesOf("jpc loop ; x \nMOV 2.5\n"),
                ElementsAre(Piece{1, 0, 3, K::Mnemonic}, Piece{1, 4, 8, K::Reference},
                            Piece{2, 4, 3, K::Decimal}));
}

std::string fileText(const char *path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The English of a summary as the catalogue holds it (the summaries need no XML escapes).
std::string catalogueEnglish(const std::string &catalogue, std::string_view summary)
{
    const std::string source = "<source>" + std::string(summary) + "</source>";
    const std::size_t at = catalogue.find(source);
    if (at == std::string::npos)
        return {};
    const std::string open = "<translation>";
    const std::size_t begin = catalogue.find(open, at + source.size());
    const std::size_t end = catalogue.find("</translation>", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    return catalogue.substr(begin + open.size(), end - begin - open.size());
}

TEST(InstructionTable, IsTheOneTheReadmeLists)
{
    const std::string readme = fileText(ZANTO_SOURCE_DIR "/README.md");
    const std::string catalogue = fileText(ZANTO_SOURCE_DIR "/translations/zanto_en.ts");
    ASSERT_FALSE(readme.empty()) << "README.md not found";
    ASSERT_FALSE(catalogue.empty()) << "the catalogue not found";
    for (const InstructionEntry &entry : kInstructionTable) {
        char code[4];
        std::snprintf(code, sizeof code, "%02X", entry.code);
        const std::string english = catalogueEnglish(catalogue, entry.summary);
        EXPECT_FALSE(english.empty()) << entry.summary;
        const std::string row = "| `" + std::string(entry.name) + "` | " + code + "H | " +
                                english + " | " + std::string(entry.summary) + " |";
        EXPECT_THAT(readme, HasSubstr(row));
    }
}

TEST(InstructionTable, AnswersForEveryMnemonicInAnyCase)
{
    const SourceAnalysis analysis = analyzeSource("  jpnz 3\n");
    ASSERT_EQ(analysis.tokens.size(), 2u);
    EXPECT_EQ(analysis.tokens[0].hover, "JPNZ: Z が 0 なら a へ飛ぶ");
    EXPECT_EQ(analysis.tokens[1].hover, "");
    ASSERT_NE(instructionFor("jpnz"), nullptr);
    EXPECT_EQ(instructionFor("jpnz")->code, 0xE0);
    EXPECT_EQ(instructionFor("MOV"), nullptr);
    EXPECT_EQ(instructionFor(""), nullptr);
}

} // namespace
} // namespace zanto

namespace zanto {
namespace {

// The lit line follows the text while it still gives the words loaded (a comment line put in
// above moves it down), else the lines the words came from; a word changed in memory lights none.
TEST(EditorLoad, LightsTheLineOfTheWordLoadedWhileMemoryHoldsIt)
{
    const SourceAnalysis loadedFrom = analyzeSource(";t\nLD 3\nHALT\nDB 7\n");
    EditorLoad loaded;
    loaded.take(loadedFrom.translation);
    std::uint8_t memory[32] = {0x83, 0xFF, 0x07};
    EXPECT_EQ(loaded.lineOf(1, memory, loadedFrom), 3);

    const SourceAnalysis commented = analyzeSource(";t\n; note\nLD 3\nHALT\nDB 7\n");
    EXPECT_EQ(loaded.lineOf(1, memory, commented), 4);
    const SourceAnalysis changed = analyzeSource(";t\n; note\nLD 4\nHALT\nDB 7\n");
    EXPECT_EQ(loaded.lineOf(1, memory, changed), 3);

    memory[1] = 0x00;
    EXPECT_EQ(loaded.lineOf(1, memory, loadedFrom), 0);
    EXPECT_EQ(loaded.lineOf(3, memory, loadedFrom), 0); // beyond the program
    EXPECT_EQ(loaded.lineOf(-1, memory, loadedFrom), 0);
}

} // namespace
} // namespace zanto
