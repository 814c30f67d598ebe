#include "common/porttext.h"

#include <gtest/gtest.h>

using namespace zanto;

TEST(PortText, ReadsBothBytesMostSignificantBitFirst)
{
    const PortBytes bytes = readPortText("1000000100001111");
    EXPECT_EQ(bytes.input, 0x81);
    EXPECT_EQ(bytes.output, 0x0F);
    EXPECT_EQ(portText({0x81, 0x0F}), "1000000100001111");
    EXPECT_EQ(bitsText(0xA5), "10100101");
}

TEST(PortText, AnythingElseCountsAsZeros)
{
    for (const char *text : {"", "10000001000011110" /* 17 */, "100000010000111" /* 15 */,
                             "1000000100001112", "100000010000111 ", "１000000100001111",
                             "hello, clipboard"}) {
        EXPECT_FALSE(isValidPortText(text)) << text;
        const PortBytes bytes = readPortText(text);
        EXPECT_EQ(bytes.input, 0) << text;
        EXPECT_EQ(bytes.output, 0) << text;
    }
    EXPECT_TRUE(isValidPortText(kZeroPortText));
}
