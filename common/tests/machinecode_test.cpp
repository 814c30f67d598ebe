#include "common/machinecode.h"

#include <gtest/gtest.h>

#include <array>

using namespace zanto;

namespace {
std::vector<std::uint8_t> words(const MachineCodeResult &result)
{
    return result.image ? result.image->words : std::vector<std::uint8_t>{};
}
} // namespace

TEST(MachineCodeWriter, CommentThenOneWordPerLineEachEndingCrLf)
{
    std::array<std::uint8_t, 30> mem{};
    mem[0] = 0x00;
    mem[1] = 0x0A;
    mem[2] = 0x3F;
    mem[3] = 0xFF;
    std::string expected = "\r\n0\r\nA\r\n3F\r\nFF\r\n";
    for (int i = 4; i < 30; ++i)
        expected += "0\r\n";
    EXPECT_EQ(writeMachineCode("", mem), expected);
}

TEST(MachineCodeWriter, LineEndsInTheCommentCannotShiftTheWords)
{
    const std::uint8_t mem[] = {0x12};
    EXPECT_EQ(writeMachineCode("a\r\nb\nc", mem), "a  b c\r\n12\r\n");
}

TEST(MachineCodeWriter, ControlCharactersInTheCommentCannotMakeTheFileUnreadable)
{
    // Pasted into the comment box: the reader takes such characters for binary data and would
    // refuse the whole file, program included.
    const std::uint8_t mem[] = {0x12};
    const std::string comment = std::string("a\0b", 3) + "\x1B[1m\x7F\x0C\tc";
    const std::string file = writeMachineCode(comment, mem);
    EXPECT_EQ(file, "a b [1m  \tc\r\n12\r\n");
    const MachineCodeResult result = readMachineCode(file);
    ASSERT_TRUE(result.image) << describeEnglish(result);
    EXPECT_EQ(words(result), std::vector<std::uint8_t>{0x12});
}

TEST(MachineCodeReader, RoundTripsWhatTheWriterWrote)
{
    std::array<std::uint8_t, 30> mem{};
    for (int i = 0; i < 30; ++i)
        mem[i] = static_cast<std::uint8_t>(i * 37);
    // The longest comment the memory map window holds: 32767 characters of three bytes each.
    std::string longest;
    for (int i = 0; i < 32767; ++i)
        longest += "あ";
    for (const std::string &comment : {std::string("足し算 program"), longest}) {
        const MachineCodeResult result = readMachineCode(writeMachineCode(comment, mem));
        ASSERT_TRUE(result.image) << describeEnglish(result);
        EXPECT_EQ(result.image->comment, comment);
        EXPECT_EQ(words(result), std::vector<std::uint8_t>(mem.begin(), mem.end()));
    }
}

TEST(MachineCodeReader, LineRules)
{
    // Lone LF ends a line as CR LF does; a last line without a line end still counts.
    EXPECT_EQ(words(readMachineCode("c\n1f\r\n1F\n2X\n\n5")),
              (std::vector<std::uint8_t>{0x1F, 0x1F, 0x02, 0x00, 0x05}));
    // Line 1 is the comment even when it looks like a word.
    const MachineCodeResult shifted = readMachineCode("81\r\n82\r\n83\r\n");
    ASSERT_TRUE(shifted.image);
    EXPECT_EQ(shifted.image->comment, "81");
    EXPECT_EQ(words(shifted), (std::vector<std::uint8_t>{0x82, 0x83}));
    // A comment alone is a program of no words.
    EXPECT_TRUE(readMachineCode("only a comment\r\n").image);
    EXPECT_TRUE(words(readMachineCode("\r\n")).empty());
}

TEST(MachineCodeReader, ReadsAtMostThirtyWordLines)
{
    std::string text = "forty\r\n";
    for (int i = 0; i < 40; ++i)
        text += std::to_string(i % 10) + "\r\n";
    // Lines after the thirtieth word are not looked at, not even for faults.
    text += "1FF\r\n";
    text += std::string(1, '\0');
    const MachineCodeResult result = readMachineCode(text);
    ASSERT_TRUE(result.image);
    ASSERT_EQ(words(result).size(), 30u);
    EXPECT_EQ(words(result)[29], 9);
}

struct BrokenCase {
    const char *name;
    std::string text;
    MachineCodeError error;
    int line;
};

class MachineCodeBrokenTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(MachineCodeBrokenTest, FailsAsAWholeNamingTheLine)
{
    const MachineCodeResult result = readMachineCode(GetParam().text);
    EXPECT_FALSE(result.image);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(result.line, GetParam().line);
    EXPECT_NE(describeJapanese(result), "");
    if (GetParam().error != MachineCodeError::Empty) {
        EXPECT_NE(describeEnglish(result).find("line " + std::to_string(GetParam().line)),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MachineCodeBrokenTest,
    testing::Values(
        BrokenCase{"Empty", "", MachineCodeError::Empty, 1},
        BrokenCase{"ValueAboveFF", "c\r\n1\r\n100\r\n", MachineCodeError::ValueTooLarge, 3},
        BrokenCase{"HugeValue", "c\r\nFFFFFFFFFFFF\r\n", MachineCodeError::ValueTooLarge, 2},
        BrokenCase{"BinaryBytes", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10),
                   MachineCodeError::NotText, 1},
        BrokenCase{"NulInWordLine", std::string("c\r\n1\0\r\n", 7), MachineCodeError::NotText,
                   2},
        BrokenCase{"MegabyteLine", "c\r\n" + std::string(1 << 20, '1') + "\r\n",
                   MachineCodeError::LineTooLong, 2},
        BrokenCase{"MegabyteComment", std::string(1 << 20, 'x'), MachineCodeError::LineTooLong,
                   1}),
    [](const testing::TestParamInfo<BrokenCase> &info) { return info.param.name; });
