#include "common/hextext.h"
#include "common/tests/case_names.h"

#include <gtest/gtest.h>

using namespace zanto;

TEST(HexText, UpperCaseWithoutLeadingZeros)
{
    EXPECT_EQ(hexText(0), "0");
    EXPECT_EQ(hexText(10), "A");
    EXPECT_EQ(hexText(31), "1F");
    EXPECT_EQ(hexText(63), "3F");
    EXPECT_EQ(hexText(255), "FF");
    EXPECT_EQ(hexText(0x1234), "1234");
}

struct HexvalueCase {
    const char *text;
    std::uint32_t value;
};

class HexvalueTest : public testing::TestWithParam<HexvalueCase> {};

TEST_P(HexvalueTest, ReadsLeadingHexDigits)
{
    EXPECT_EQ(Hexvalue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, HexvalueTest,
                         testing::Values(HexvalueCase{"1F", 31}, HexvalueCase{"1f", 31},
                                         HexvalueCase{"1 F", 31}, HexvalueCase{" \t1\nF", 31},
                                         HexvalueCase{"2X", 2}, HexvalueCase{"G5", 0},
                                         HexvalueCase{"", 0}, HexvalueCase{"   ", 0},
                                         HexvalueCase{"100", 256}, HexvalueCase{"ff", 255},
                                         HexvalueCase{"0A", 10}, HexvalueCase{"5\r", 5},
                                         // Far too many digits saturate instead of wrapping.
                                         HexvalueCase{"FFFFFFFFFFFFFFFFFFFF", 0xFFFFFFFFu},
                                         HexvalueCase{"100000000", 0xFFFFFFFFu}),
                         test::CaseText<&HexvalueCase::text>());
