#include "web/core/share_link.h"

#include <gtest/gtest.h>

using namespace zanto;
using namespace zanto::web;

namespace {

const std::string kWords = "86BF2D96EF0001FF" + std::string(44, '0');

TEST(ShareLink, roundTripsWordsCommentAndClock)
{
    Memory mem{};
    for (int i = 0; i < kProgramWords; ++i)
        mem[i] = static_cast<std::uint8_t>(i * 37 + 5);
    mem[30] = 0x99; // not part of a link
    const std::string comment = "カウント & 50% <b>太字</b>\tok";
    for (int speed = 0; speed < 4; ++speed) {
        const std::string link = makeShareLink(mem, comment, speed).fragment;
        EXPECT_EQ(link.find_first_of(" <>\"#&", link.find("c=")), link.find("&clock"))
            << "nothing in the comment part needs quoting in an address: " << link;
        const LinkReading reading = readShareLink("#" + link);
        ASSERT_TRUE(reading.ok) << reading.error;
        for (int i = 0; i < kProgramWords; ++i)
            EXPECT_EQ(reading.program.words[i], mem[i]);
        EXPECT_EQ(reading.program.comment, "カウント & 50% <b>太字</b> ok")
            << "a tab reads as a blank";
        EXPECT_EQ(reading.program.clockSpeed, speed);
    }
}

TEST(ShareLink, noFragmentIsNoLink)
{
    // The language alone is the page's choice, not a program to read.
    for (const char *fragment : {"", "#", "#lang=en", "#lang=ja&"}) {
        const LinkReading reading = readShareLink(fragment);
        EXPECT_FALSE(reading.present) << fragment;
        EXPECT_TRUE(reading.error.empty());
    }
}

struct Bad {
    std::string fragment;
    std::string why; // a piece of the message
};

class MalformedLink : public testing::TestWithParam<Bad> {};

TEST_P(MalformedLink, isRefusedWithItsReason)
{
    const LinkReading reading = readShareLink(GetParam().fragment);
    EXPECT_TRUE(reading.present);
    EXPECT_FALSE(reading.ok);
    EXPECT_NE(reading.error.find(GetParam().why), std::string::npos) << reading.error;
}

INSTANTIATE_TEST_SUITE_P(
    Links, MalformedLink,
    testing::Values(Bad{"c=hello", "プログラム（p=）がありません"},
                    Bad{"hello", "プログラム（p=）がありません"},
                    Bad{"lang=en&hello", "プログラム（p=）がありません"},
                    Bad{"x=1&y=2", "プログラム（p=）がありません"},
                    Bad{"p=" + kWords + "&p=" + kWords, "プログラム（p=）が2回あります"},
                    Bad{"p=" + kWords + "&c=a&c=b", "コメント（c=）が2回あります"},
                    Bad{"s=a&p=" + kWords + "&s=b", "ソース（s=）が2回あります"},
                    Bad{"p=" + kWords + "&s=%FF", "ソース（s=）がUTF-8の文字になっていません"},
                    Bad{"p=" + kWords + "&s=%0", "ソース（s=）の%の後に16進数2桁がありません"},
                    Bad{"p=" + kWords + "&s=LD%00X", "ソース（s=）の1行目に文字以外のデータがあります"},
                    Bad{"p=86BF", "60桁ですが，4桁あります"},
                    Bad{"p=" + kWords + "0", "61桁あります"},
                    Bad{"p=86BG" + kWords.substr(4), "4桁目が16進数の数字ではありません"},
                    Bad{"p=" + kWords + "&clock=5", "fastest，0.5，2，10 のどれか"},
                    Bad{"p=" + kWords + "&clock=", "fastest，0.5，2，10 のどれか"},
                    Bad{"p=" + kWords + "&c=50%", "%の後に16進数2桁がありません"},
                    Bad{"p=" + kWords + "&c=%zz", "%の後に16進数2桁がありません"},
                    Bad{"p=" + kWords + "&c=%FF%FE", "UTF-8の文字になっていません"},
                    Bad{"p=" + kWords + "&c=%ED%A0%80", "UTF-8の文字になっていません"}));

TEST(ShareLink, lowerCaseDigitsAndPartsInAnyOrderRead)
{
    std::string lower = kWords;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(c));
    const LinkReading reading = readShareLink("clock=10&c=a+b&p=" + lower);
    ASSERT_TRUE(reading.ok) << reading.error;
    EXPECT_EQ(reading.program.words[0], 0x86);
    EXPECT_EQ(reading.program.words[7], 0xFF);
    EXPECT_EQ(reading.program.comment, "a b");
    EXPECT_EQ(reading.program.clockSpeed, 3);
}

} // namespace

namespace {

TEST(ShareLink, carriesTheSourceWhenItFits)
{
    const Memory mem{};
    const std::string source = ";足し算 & 100%\r\n  LD A\r\nA: DB 5\r\n";
    const MadeLink made = makeShareLink(mem, "", 1, source);
    EXPECT_FALSE(made.sourceLeftOut);
    EXPECT_EQ(made.fragment.find_first_of(" <>\"#;\r\n", made.fragment.find("s=")),
              std::string::npos)
        << made.fragment;
    const LinkReading reading = readShareLink(made.fragment);
    ASSERT_TRUE(reading.ok) << reading.error;
    ASSERT_TRUE(reading.program.source);
    EXPECT_EQ(*reading.program.source, source) << "line ends and all, as typed";

    EXPECT_FALSE(readShareLink(makeShareLink(mem, "", 1).fragment).program.source)
        << "no s= without a source";

    // Each "あ" is nine characters encoded: this source is too long for a link.
    std::string long_;
    for (std::size_t i = 0; i <= kMaxLinkSourceChars / 8; ++i)
        long_ += i % 60 == 59 ? "\n" : "あ";
    const MadeLink left = makeShareLink(mem, "", 1, long_);
    EXPECT_TRUE(left.sourceLeftOut);
    EXPECT_EQ(left.fragment.find("s="), std::string::npos);
    EXPECT_TRUE(readShareLink(left.fragment).ok);
}

} // namespace
