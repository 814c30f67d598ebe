#include "assembler/translator.h"

#include "common/tests/case_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Spelled as bytes so that the tests do not share the translator's spelling of it.
const std::string IS = "\xE3\x80\x80"; // U+3000 IDEOGRAPHIC SPACE
const std::string kHeader =
    "行先頭ラベル，オペランドのラベル，オペコード，オペランドの分離とアドレス割付け\r\n";

Translation translateLines(const std::vector<std::string> &lines)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return translate(views);
}

std::string entry(int address, const std::string &label, const std::string &reference,
                  const std::string &mnemonic, const std::string &operand)
{
    return "アドレス=" + std::to_string(address) + IS + "ラベル1=" + label + IS +
           "ラベル2=" + reference + IS + "オペコード=" + mnemonic + IS + "オペランド=" + operand;
}

TEST(Trimblanks, RemovesLeadingSpacesTabsAndFormFeedsOnly)
{
    std::string line = " \t\f \tADD 5 \t";
    Trimblanks(line);
    EXPECT_EQ(line, "ADD 5 \t");
    std::string blanks = "\t  \t";
    Trimblanks(blanks);
    EXPECT_EQ(blanks, "");
    std::string ideographic = "\u3000ADD";
    Trimblanks(ideographic);
    EXPECT_EQ(ideographic, "\u3000ADD");
}

struct MnemonicCase {
    std::string mnemonic;
    std::optional<std::uint8_t> code;
};

void PrintTo(const MnemonicCase &c, std::ostream *os)
{
    *os << '"' << c.mnemonic << '"';
}

class Mnemonics : public testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, LookUpIgnoringCase)
{
    EXPECT_EQ(Mnemlookup(GetParam().mnemonic), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    All, Mnemonics,
    testing::Values(MnemonicCase{"ADD", 0x00}, MnemonicCase{"sub", 0x20},
                    MnemonicCase{"Nand", 0x40}, MnemonicCase{"SHIFT", 0x60},
                    MnemonicCase{"LOAD", 0x80}, MnemonicCase{"ld", 0x80},
                    MnemonicCase{"STORE", 0xA0}, MnemonicCase{"St", 0xA0},
                    MnemonicCase{"JPC", 0xC0}, MnemonicCase{"jpnz", 0xE0},
                    MnemonicCase{"HALT", 0xFF}, MnemonicCase{"db", 0x00},
                    MnemonicCase{"", std::nullopt}, MnemonicCase{"MOV", std::nullopt},
                    MnemonicCase{"ADDX", std::nullopt}, MnemonicCase{"AD", std::nullopt},
                    MnemonicCase{"ＡＤＤ", std::nullopt}, MnemonicCase{"ADD:", std::nullopt}),
    test::CaseText<&MnemonicCase::mnemonic>());

// One source line at address 8 of a frame that defines LOOP at address 0 and DATA at address 7.
struct LineCase {
    std::string line;
    std::uint8_t word;
    std::string errorLine; // empty when the line is good
    std::string entry;     // its listing entry
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << '"' << c.line << '"';
}

class SourceLine : public testing::TestWithParam<LineCase> {};

TEST_P(SourceLine, YieldsItsWord)
{
    std::vector<std::string> lines{"LOOP: DB 0"};
    for (int i = 1; i < 7; ++i)
        lines.push_back("DB 0");
    lines.push_back("DATA: DB 0");
    lines.push_back(GetParam().line);

    const Translation t = translateLines(lines);
    ASSERT_FALSE(t.refused());
    ASSERT_EQ(t.words.size(), 9u);
    EXPECT_EQ(t.words[8], GetParam().word);
    EXPECT_THAT(t.listing, HasSubstr(GetParam().entry + "\r\n"));
    if (GetParam().errorLine.empty()) {
        EXPECT_FALSE(t.error);
        EXPECT_THAT(t.errorLines, IsEmpty());
    } else {
        EXPECT_TRUE(t.error);
        EXPECT_THAT(t.errorLines, ElementsAre(GetParam().errorLine));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SourceLine,
    testing::Values(
        LineCase{"LOOP: ADD 5", 0x05, "", entry(8, "LOOP", "", "ADD", "5")},
        LineCase{"loop: add 5", 0x05, "", entry(8, "loop", "", "add", "5")},
        LineCase{"ST 1FH", 0xA1, "", entry(8, "", "", "ST", "1FH")},
        LineCase{"ST &H1F", 0xBF, "", entry(8, "", "", "ST", "&H1F")},
        LineCase{"ST 31", 0xBF, "", entry(8, "", "", "ST", "31")},
        LineCase{"ADD 40", 0x28, "", entry(8, "", "", "ADD", "40")},
        LineCase{"SUB 8", 0x28, "", entry(8, "", "", "SUB", "8")},
        LineCase{"ADD 5 ; five", 0x05, "", entry(8, "", "", "ADD", "5 ; five")},
        LineCase{"JPC LOOP ; back", 0xC0, "アドレス8と一致するラベルがありません．",
                 entry(8, "", "LOOP ; back", "JPC", "LOOP ; back")},
        LineCase{"JPC LOOP", 0xC0, "", entry(8, "", "LOOP", "JPC", "LOOP")},
        LineCase{"JPNZ data", 0xE7, "", entry(8, "", "data", "JPNZ", "data")},
        LineCase{"HALT", 0xFF, "", entry(8, "", "", "HALT", "")},
        LineCase{"HALT 5", 0xFF, "", entry(8, "", "", "HALT", "5")},
        LineCase{"DB 200", 0xC8, "", entry(8, "", "", "DB", "200")},
        LineCase{"DB &HFF", 0xFF, "", entry(8, "", "", "DB", "&HFF")},
        LineCase{"DB DATA", 0x07, "", entry(8, "", "DATA", "DB", "DATA")},
        LineCase{"DB 2.5", 0x02, "", entry(8, "", "", "DB", "2.5")},
        LineCase{"DB 3.5", 0x04, "", entry(8, "", "", "DB", "3.5")},
        LineCase{"\t  LD\t \t30", 0x9E, "", entry(8, "", "", "LD", "30")},
        LineCase{"SHIFT 0", 0x60, "", entry(8, "", "", "SHIFT", "0")},
        LineCase{"\fLD\f30", 0x9E, "", entry(8, "", "", "LD", "30")},
        LineCase{"X:\fJPC\fX", 0xC8, "", entry(8, "X", "X", "JPC", "X")},
        LineCase{"LOOP:", 0x00, "アドレス8に文法エラーがあります．", entry(8, "LOOP", "", "", "")},
        LineCase{"LOOP:   ", 0x00, "アドレス8に文法エラーがあります．",
                 entry(8, "LOOP", "", "", "")},
        LineCase{"MOV 3", 0x03, "アドレス8に文法エラーがあります．",
                 entry(8, "", "", "MOV", "3")},
        LineCase{"X : DB 1", 0x01, "", entry(8, "X ", "", "DB", "1")},
        LineCase{"JPC nowhere", 0xC0, "アドレス8と一致するラベルがありません．",
                 entry(8, "", "nowhere", "JPC", "nowhere")}),
    test::CaseText<&LineCase::line>());

// Values outside a byte and a second colon are refused on their line; the rest goes on.
INSTANTIATE_TEST_SUITE_P(
    Limits, SourceLine,
    testing::Values(
        LineCase{"DB 256", 0x00,
                 "アドレス8（9行目）のオペランド「256」の値が 0～255 の範囲外です．",
                 entry(8, "", "", "DB", "256")},
        LineCase{"DB 255.5", 0x00,
                 "アドレス8（9行目）のオペランド「255.5」の値が 0～255 の範囲外です．",
                 entry(8, "", "", "DB", "255.5")},
        LineCase{"DB 255.4", 0xFF, "", entry(8, "", "", "DB", "255.4")},
        LineCase{"ADD -1", 0x00,
                 "アドレス8（9行目）のオペランド「-1」の値が 0～255 の範囲外です．",
                 entry(8, "", "", "ADD", "-1")},
        LineCase{"JPC &H100", 0xC0,
                 "アドレス8（9行目）のオペランド「&H100」の値が 0～255 の範囲外です．",
                 entry(8, "", "", "JPC", "&H100")},
        LineCase{"ST 224", 0xE0, "", entry(8, "", "", "ST", "224")},
        LineCase{"A: B: ADD 5", 0x00,
                 "アドレス8（9行目）に2つ目の「:」があります．ラベルは1行に1つだけです．",
                 entry(8, "A", "", "B:", "ADD 5")},
        LineCase{"A: JPC LOOP:", 0x00,
                 "アドレス8（9行目）に2つ目の「:」があります．ラベルは1行に1つだけです．",
                 entry(8, "A", "", "JPC", "LOOP:")}),
    test::CaseText<&LineCase::line>());

TEST(Translation, LabelsAndReferencesIgnoreCase)
{
    const Translation t = translateLines({"DB 0", "loop: add 5", "JPNZ Loop", "JPC LOOP"});
    EXPECT_FALSE(t.error);
    EXPECT_THAT(t.words, ElementsAre(0x00, 0x05, 0xE1, 0xC1));

    // Full-width, accented, Greek and Cyrillic letters too; full-width is not ordinary.
    const Translation wide = translateLines({"ｌｏｏｐ: ADD 1", "JPC ＬＯＯＰ", "été: ADD 2",
                                             "JPC ÉTÉ", "σδ: ADD 3", "JPC ΣΔ", "цикл: ADD 4",
                                             "JPC ЦИКЛ"});
    EXPECT_FALSE(wide.error) << wide.listing;
    EXPECT_THAT(wide.words, ElementsAre(0x01, 0xC0, 0x02, 0xC2, 0x03, 0xC4, 0x04, 0xC6));
    const Translation apart = translateLines({"ｌｏｏｐ: ADD 1", "JPC LOOP"});
    EXPECT_TRUE(apart.error);
}

TEST(Translation, LabelDefinedTwiceOrsBothAddresses)
{
    const Translation t = translateLines({"DB 0", "X: DB 0", "X: DB 0", "JPC X", "DB x"});
    EXPECT_FALSE(t.error);
    EXPECT_THAT(t.words, ElementsAre(0x00, 0x00, 0x00, 0xC3, 0x03));
}

TEST(Translation, LabelAtAddressThirtyTwoOrMoreAltersTheOpcode)
{
    std::vector<std::string> lines{"JPC FAR"};
    for (int i = 1; i < 40; ++i)
        lines.push_back("DB 0");
    lines.push_back("FAR: HALT");
    const Translation t = translateLines(lines);
    EXPECT_FALSE(t.error);
    ASSERT_EQ(t.words.size(), 41u);
    EXPECT_EQ(t.words[0], 0xC0 | 40);
}

TEST(Translation, CommentsAndBlanksOnlyGiveTheTitleAlone)
{
    const Translation t = translateLines({"; only words", "", "  ; indented", "\t", "   "});
    EXPECT_FALSE(t.refused());
    EXPECT_FALSE(t.error);
    EXPECT_THAT(t.words, IsEmpty());
    EXPECT_EQ(t.title, " only words");
    EXPECT_EQ(t.closingMessage(), "アセンブルが完了しました．");
    EXPECT_EQ(t.listing, kHeader +
                             "コメント行をスキップ\r\n"
                             "ブランク行をスキップ\r\n"
                             "コメント行をスキップ\r\n"
                             "ブランク行をスキップ\r\n"
                             "ブランク行をスキップ\r\n"
                             "\r\n"
                             "機械語出力結果\r\n");
}

struct TitleCase {
    const char *name;
    std::string firstLine;
    std::string title;
};

class Title : public testing::TestWithParam<TitleCase> {};

TEST_P(Title, ComesFromTheFirstLineAsRead)
{
    const Translation t = translateLines({GetParam().firstLine, "HALT"});
    EXPECT_EQ(t.title, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(FirstLines, Title,
                         testing::Values(TitleCase{"Comment", ";add two", "add two"},
                                         TitleCase{"BlanksKept", "; spaced  ", " spaced  "},
                                         TitleCase{"SemicolonAlone", ";", ""},
                                         TitleCase{"IndentedComment", "  ;indented", ""},
                                         TitleCase{"Instruction", "HALT ;not a title", ""},
                                         TitleCase{"JapaneseWithSemicolon", ";足し算;です",
                                                   "足し算;です"}),
                         test::CaseName());

TEST(Translation, UnknownMnemonicStillAdvancesTheAddress)
{
    const Translation t = translateLines({"ADD 1", "MOV 2", "ADD 3", "JPC L", "L: HALT"});
    EXPECT_TRUE(t.error);
    EXPECT_THAT(t.words, ElementsAre(0x01, 0x02, 0x03, 0xC4, 0xFF));
    EXPECT_THAT(t.errorLines, ElementsAre("アドレス1に文法エラーがあります．"));
    // The error stands just before the entry of its own line.
    EXPECT_THAT(t.listing, HasSubstr("アドレス1に文法エラーがあります．\r\n" +
                                     entry(1, "", "", "MOV", "2") + "\r\n" +
                                     entry(2, "", "", "ADD", "3") + "\r\n"));
    EXPECT_THAT(t.listing, HasSubstr("アドレス=3  機械語=C4\r\nアドレス=4  機械語=FF\r\n"));
    EXPECT_EQ(t.closingMessage(), "エラーがあります．機械語ファイルは作られません．");
}

TEST(Translation, LogOfASmallProgramByteForByte)
{
    const Translation t = translateLines({
        ";足す",
        "START: LD A",
        "",
        "\tADD b ; plus",
        "foo",
        "JPC nowhere",
        "HALT",
        "A: DB 5",
        "B: DB &H0A",
    });
    const std::string expected =
        kHeader + "コメント行をスキップ\r\n"
                  "アドレス=0" + IS + "ラベル1=START" + IS + "ラベル2=A" + IS +
        "オペコード=LD" + IS + "オペランド=A\r\n"
                               "ブランク行をスキップ\r\n"
                               "アドレス=1" + IS + "ラベル1=" + IS + "ラベル2=b ; plus" + IS +
        "オペコード=ADD" + IS + "オペランド=b ; plus\r\n"
                                "アドレス2に文法エラーがあります．\r\n"
                                "アドレス=2" + IS + "ラベル1=" + IS + "ラベル2=" + IS +
        "オペコード=foo" + IS + "オペランド=\r\n"
                                "アドレス=3" + IS + "ラベル1=" + IS + "ラベル2=nowhere" + IS +
        "オペコード=JPC" + IS + "オペランド=nowhere\r\n"
                                "アドレス=4" + IS + "ラベル1=" + IS + "ラベル2=" + IS +
        "オペコード=HALT" + IS + "オペランド=\r\n"
                                 "アドレス=5" + IS + "ラベル1=A" + IS + "ラベル2=" + IS +
        "オペコード=DB" + IS + "オペランド=5\r\n"
                               "アドレス=6" + IS + "ラベル1=B" + IS + "ラベル2=" + IS +
        "オペコード=DB" + IS + "オペランド=&H0A\r\n"
                               "アドレス1と一致するラベルがありません．\r\n"
                               "アドレス3と一致するラベルがありません．\r\n"
                               "\r\n"
                               "機械語出力結果\r\n"
                               "アドレス=0  機械語=85\r\n"
                               "アドレス=1  機械語=0\r\n"
                               "アドレス=2  機械語=0\r\n"
                               "アドレス=3  機械語=C0\r\n"
                               "アドレス=4  機械語=FF\r\n"
                               "アドレス=5  機械語=5\r\n"
                               "アドレス=6  機械語=A\r\n"
                               "\r\n";
    EXPECT_EQ(t.logText(), expected);
    EXPECT_EQ(t.title, "足す");
    EXPECT_THAT(t.errorLines, ElementsAre("アドレス2に文法エラーがあります．",
                                          "アドレス1と一致するラベルがありません．",
                                          "アドレス3と一致するラベルがありません．"));
}

TEST(Translation, EveryTranslationStartsFromEmptyTables)
{
    const std::vector<std::string> lines{"X: JPC X", "HALT"};
    const Translation first = translateLines(lines);
    const Translation second = translateLines(lines);
    EXPECT_EQ(first.listing, second.listing);
    EXPECT_THAT(second.words, ElementsAre(0xC0, 0xFF));
}

TEST(TranslationLimits, HundredAndOneInstructionLinesFit)
{
    std::vector<std::string> lines(kMaxSourceLines, "DB 1");
    lines.back() = "END: JPC END";
    const Translation t = translateLines(lines);
    ASSERT_FALSE(t.refused());
    EXPECT_FALSE(t.error);
    ASSERT_EQ(t.words.size(), 101u);
    EXPECT_EQ(t.words[100], 0xC0 | 100);
    EXPECT_THAT(t.listing, HasSubstr("アドレス=100  機械語=E4\r\n"));
}

struct RefusalCase {
    const char *name;
    std::vector<std::string> lines;
    Refusal refusal;
    int line;
    std::string message;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class Refused : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, TranslatesNothing)
{
    const Translation t = translateLines(GetParam().lines);
    EXPECT_EQ(t.refusal, GetParam().refusal);
    EXPECT_EQ(t.refusedLine, GetParam().line);
    EXPECT_EQ(t.closingMessage(), GetParam().message);
    EXPECT_EQ(t.listing, "");
    EXPECT_THAT(t.words, IsEmpty());
    EXPECT_FALSE(describeRefusal(t).empty());
}

std::vector<std::string> manyLines(std::size_t count)
{
    return std::vector<std::string>(count, "HALT");
}

std::vector<std::string> withLine(std::size_t at, std::string line)
{
    std::vector<std::string> lines = manyLines(5);
    lines[at] = std::move(line);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Refused,
    testing::Values(
        RefusalCase{"Empty", {}, Refusal::Empty, 0, " 空のファイルです !!"},
        RefusalCase{"HundredAndTwoLines", manyLines(102), Refusal::TooManyLines, 102,
                    "102行目：ソースファイルは101行までです．アセンブルしません．"},
        RefusalCase{"OneMegabyteLine", withLine(2, std::string(1 << 20, 'A')),
                    Refusal::LineTooLong, 3,
                    "3行目が長すぎます（4096バイトまで）．アセンブルしません．"},
        RefusalCase{"BinaryBytes", withLine(1, std::string("AD\0D\x01\x02", 6)),
                    Refusal::NotText, 2,
                    "2行目に文字以外のデータがあります．ソースファイルではありません．"},
        RefusalCase{"VerticalTab", withLine(4, "ADD\v1"), Refusal::NotText, 5,
                    "5行目に文字以外のデータがあります．ソースファイルではありません．"},
        RefusalCase{"BinaryBeforeLength",
                    [] {
                        auto lines = manyLines(300);
                        lines[0] = "\x7F\x45\x4C\x46";
                        return lines;
                    }(),
                    Refusal::NotText, 1,
                    "1行目に文字以外のデータがあります．ソースファイルではありません．"}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

// The closing message of a translation with errors counts them and lists the first ten as the
// log has them, the rest left to the log.
struct SummaryCase {
    const char *name;
    int unknownMnemonics; // lines "MOV n", each a syntax error at its address
    std::string summary;
};

std::string syntaxErrors(int from, int to)
{
    std::string lines;
    for (int a = from; a < to; ++a)
        lines += "\nアドレス" + std::to_string(a) + "に文法エラーがあります．";
    return lines;
}

class ErrorSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(ErrorSummary, CountsAndListsTheFirstTen)
{
    std::vector<std::string> lines{";errors", "LD 30"};
    for (int i = 0; i < GetParam().unknownMnemonics; ++i)
        lines.push_back("MOV " + std::to_string(i));
    const Translation t = translateLines(lines);
    EXPECT_EQ(t.errorSummary(), GetParam().summary);
    // Every line shown is one of the log's.
    for (const std::string &error : t.errorLines)
        EXPECT_NE(t.logText().find(error + "\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ErrorSummary,
    testing::Values(SummaryCase{"None", 0, ""},
                    SummaryCase{"One", 1, "エラーは1件です．" + syntaxErrors(1, 2)},
                    SummaryCase{"Ten", 10, "エラーは10件です．" + syntaxErrors(1, 11)},
                    SummaryCase{"Eleven", 11,
                                "エラーは11件です．はじめの10件：" + syntaxErrors(1, 11) +
                                    "\n残りの1件はログファイルにあります．"},
                    SummaryCase{"Forty", 40,
                                "エラーは40件です．はじめの10件：" + syntaxErrors(1, 11) +
                                    "\n残りの30件はログファイルにあります．"}),
    [](const testing::TestParamInfo<SummaryCase> &info) { return info.param.name; });

TEST(ErrorSummary, ListsErrorsOfEveryKindInListingOrderAndCutsOverlongLines)
{
    const std::string operand(300, '9');
    const Translation t =
        translateLines({"JPC nowhere", "MOV 1", "A: B: ADD 1", "ADD " + operand + "9"});
    const std::string range =
        "アドレス3（4行目）のオペランド「" + operand + "9」の値が 0～255 の範囲外です．";
    ASSERT_THAT(
        t.errorLines,
        ElementsAre("アドレス1に文法エラーがあります．",
                    "アドレス2（3行目）に2つ目の「:」があります．ラベルは1行に1つだけです．", range,
                    "アドレス0と一致するラベルがありません．"));
    // 80 characters of the range error: its fixed text takes 17, the operand the rest.
    const std::string cut = "アドレス3（4行目）のオペランド「" + std::string(80 - 17, '9') + "…";
    EXPECT_EQ(t.errorSummary(),
              "エラーは4件です．\nアドレス1に文法エラーがあります．\n"
              "アドレス2（3行目）に2つ目の「:」があります．ラベルは1行に1つだけです．\n" +
                  cut + "\nアドレス0と一致するラベルがありません．");
}

} // namespace
} // namespace zanto
