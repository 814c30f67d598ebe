#include "devices/pad/pad_model.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace zanto;

TEST(PadKeys, DigitKeysSend80HOrTheirValue)
{
    for (int digit = 0; digit < kPadDigitKeys; ++digit)
        EXPECT_EQ(digitKeyCode(digit), 0x80 + digit) << digit;
    EXPECT_EQ(digitKeyCode(0xA), 0x8A);
}

TEST(PadKeys, FunctionKeysSendTheirCodes)
{
    const std::vector<std::pair<std::string_view, int>> codes = {
        {"ENTER", 0x90}, {"+", 0xA0}, {"-", 0xB0}, {"*", 0xC0}, {"/", 0xD0}, {"CL", 0xE0}};
    for (int index = 0; index < kPadFunctionKeys; ++index) {
        EXPECT_EQ(kPadFunctionCaptions[index], codes[index].first);
        EXPECT_EQ(functionKeyCode(index), codes[index].second) << codes[index].first;
    }
}

TEST(PadFont, LightsTheSegmentsOfEachDigit)
{
    // 0 lower right, 1 lower left, 2 upper right, 3 upper left, 4 bottom, 5 middle, 6 top.
    const std::vector<std::set<int>> lit = {
        {0, 1, 2, 3, 4, 6},    {0, 2},          {1, 2, 4, 5, 6}, {0, 2, 4, 5, 6},
        {0, 2, 3, 5},          {0, 3, 4, 5, 6}, {0, 1, 3, 4, 5, 6}, {0, 2, 6},
        {0, 1, 2, 3, 4, 5, 6}, {0, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 5, 6}, {0, 1, 3, 4, 5},
        {1, 3, 4, 6},          {0, 1, 2, 4, 5}, {1, 3, 4, 5, 6}, {1, 3, 5, 6}};
    for (int digit = 0; digit < 16; ++digit)
        for (int segment = 0; segment < kSegments; ++segment)
            EXPECT_EQ(segmentLit(digit, segment), lit[digit].count(segment) == 1)
                << "digit " << digit << " segment " << segment;
    EXPECT_FALSE(segmentLit(16, 0));
    EXPECT_FALSE(segmentLit(8, 7));
}

TEST(PadText, HexWithSuffix)
{
    EXPECT_EQ(hexH(0x00), "0H");
    EXPECT_EQ(hexH(0x8A), "8AH");
    EXPECT_EQ(hexH(0x3C), "3CH");
    EXPECT_EQ(hexH(0x0F), "FH");
}

struct PadExchangeCase {
    const char *name;
    std::string clipboard;
    std::uint8_t key;
    std::uint8_t display; // expected
    std::string text;     // expected
};

class PadExchangeTest : public ::testing::TestWithParam<PadExchangeCase> {};

TEST_P(PadExchangeTest, ReadsTheOutputHalfAndWritesTheKeyByte)
{
    const auto &c = GetParam();
    const PadExchange result = padExchange(c.clipboard, c.key);
    EXPECT_EQ(result.displayByte, c.display);
    EXPECT_EQ(result.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PadExchangeTest,
    ::testing::Values(
        PadExchangeCase{"Received3C", "0000000000111100", 0x00, 0x3C, "0000000000111100"},
        PadExchangeCase{"KeyAHeld", "0000000000000000", 0x8A, 0x00, "1000101000000000"},
        PadExchangeCase{"OwnOldKeyReplaced", "1000101011111111", 0x00, 0xFF, "0000000011111111"},
        PadExchangeCase{"ForeignSentence", "hello, clipboard", 0x90, 0x00, "1001000000000000"},
        PadExchangeCase{"Empty", "", 0x00, 0x00, "0000000000000000"},
        PadExchangeCase{"SeventeenCharacters", "00000000001111000", 0x00, 0x00,
                        "0000000000000000"}),
    [](const auto &info) { return info.param.name; });
