// The one line splitter of the workbench's text files, and the two readers that use it.
#include "common/lines.h"
#include "common/machinecode.h"

#include <gtest/gtest.h>

#include <string>

using namespace zanto;

namespace {

struct LinesCase {
    const char *name;
    std::string_view text;
    std::vector<std::string_view> lines;
};

class Lines : public testing::TestWithParam<LinesCase> {};

TEST_P(Lines, EndAtCrLfLfOrCr)
{
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Lines,
    testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"CrLf", "A\r\nB\r\n", {"A", "B"}},
                    LinesCase{"Lf", "A\nB", {"A", "B"}}, LinesCase{"Cr", "A\rB\r", {"A", "B"}},
                    LinesCase{"CrBeforeCrLf", "A\r\r\nB", {"A", "", "B"}},
                    LinesCase{"LfCr", "A\n\rB", {"A", "", "B"}},
                    LinesCase{"BlankLines", "\r\n\r\n", {"", ""}},
                    LinesCase{"BlankLinesWithCr", "A\r\rB", {"A", "", "B"}},
                    LinesCase{"MixedEnds", "A\rB\nC\r\nD", {"A", "B", "C", "D"}},
                    LinesCase{"LoneCrAtTheEnd", "\r", {""}},
                    LinesCase{"FormFeedStaysInItsLine", "A\fB\r\n\f", {"A\fB", "\f"}}),
    [](const testing::TestParamInfo<LinesCase> &info) { return info.param.name; });

std::vector<std::uint8_t> words(const MachineCodeResult &result)
{
    return result.image ? result.image->words : std::vector<std::uint8_t>{};
}

} // namespace

// A machine-code file with old-style CR line ends loads as the same file with CR LF does.
TEST(MachineCodeLineEnds, LoneCrEndsALine)
{
    const std::string crLf =
        writeMachineCode("足し算", std::vector<std::uint8_t>{0x9E, 0x1D, 0xFF});
    std::string cr;
    for (const char c : crLf)
        if (c != '\n')
            cr += c;
    std::string lf;
    for (const char c : crLf)
        if (c != '\r')
            lf += c;
    for (const std::string &text : {crLf, cr, lf, cr.substr(0, cr.size() - 1)}) {
        const MachineCodeResult result = readMachineCode(text);
        ASSERT_TRUE(result.image) << describeEnglish(result);
        EXPECT_EQ(result.image->comment, "足し算");
        EXPECT_EQ(words(result), (std::vector<std::uint8_t>{0x9E, 0x1D, 0xFF}));
    }
}

// A CR before CR LF would make every second line an empty one, which loads as 0: the file is
// refused at its first such line instead of loading shifted words.
TEST(MachineCodeLineEnds, ACrBeforeCrLfIsRefusedNotLoadedShifted)
{
    struct Case {
        std::string_view text;
        int line;
    };
    for (const Case &c :
         {Case{"c\r\r\n1\r\r\n2\r\r\n", 1}, Case{"c\r\n1\r\n2\r\r\n3\r\n", 3}, Case{"\r\r\n", 1}}) {
        const MachineCodeResult result = readMachineCode(c.text);
        EXPECT_FALSE(result.image);
        EXPECT_EQ(result.error, MachineCodeError::NotText);
        EXPECT_EQ(result.line, c.line) << c.text;
    }
    // An empty word line in a file with CR line ends loads 0, as with CR LF.
    EXPECT_EQ(words(readMachineCode("c\r1\r\r2\r")), (std::vector<std::uint8_t>{1, 0, 2}));
}
