#include "devices/link/link_watch.h"

#include "common/porttext.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto {
namespace {

std::string text(std::uint8_t device, std::uint8_t output)
{
    return portText({device, output});
}

TEST(LinkWatch, AloneItWaitsOnceASecondHasPassedWithoutASign)
{
    LinkWatch watch(10'000);
    EXPECT_EQ(watch.state(10'000), Link::Exchanging); // no time yet to see anything
    EXPECT_EQ(watch.nextChange(10'000), 11'000);
    // Its own text read back, again and again, is no sign of anybody.
    for (long long t = 10'000; t < 11'000; t += 10)
        watch.exchanged(text(0x8A, 0), 0x8A, t);
    EXPECT_EQ(watch.state(10'999), Link::Exchanging);
    EXPECT_EQ(watch.state(11'000), Link::Waiting);
    EXPECT_EQ(watch.nextChange(11'000), std::nullopt); // until something is seen
    EXPECT_EQ(watch.state(99'000), Link::Waiting);
}

// Reads of our text by others, sampled every 200 ms for two seconds at a given rate.
struct ReadRate {
    const char *who;
    int perSecond;
    Link after;
};

class LinkWatchReads : public testing::TestWithParam<ReadRate> {};

TEST_P(LinkWatchReads, OnlyTheSimulatorsRateOfReadsIsASign)
{
    const ReadRate rate = GetParam();
    LinkWatch watch(0);
    std::uint64_t total = 0;
    for (long long t = 0; t <= 3000; t += 200) {
        watch.othersRead(total, t);
        total += static_cast<std::uint64_t>(rate.perSecond / 5);
    }
    EXPECT_EQ(watch.state(3000), rate.after) << rate.who;
}

INSTANTIATE_TEST_SUITE_P(Rates, LinkWatchReads,
                         testing::Values(ReadRate{"the simulator's port tick", 100,
                                                  Link::Exchanging},
                                         ReadRate{"a busy simulator", 20, Link::Exchanging},
                                         ReadRate{"a plant reading us", 5, Link::Waiting},
                                         ReadRate{"nobody", 0, Link::Waiting}));

TEST(LinkWatch, ReadsCountedOverTooShortOrTooLongATimeAreNoSign)
{
    LinkWatch watch(0);
    watch.othersRead(0, 0);
    watch.othersRead(3, 50); // 60 a second, but over 50 ms: joined to the next sample
    watch.othersRead(3, 1050);
    EXPECT_EQ(watch.state(1050), Link::Waiting) << "3 reads in a second";

    LinkWatch late(0);
    late.othersRead(0, 0);
    // Plenty of reads, but over five seconds: they may all have been long ago.
    late.othersRead(500, 5000);
    EXPECT_EQ(late.state(5000), Link::Waiting);
    late.othersRead(550, 5500); // 100 a second now
    EXPECT_EQ(late.state(5500), Link::Exchanging);
    EXPECT_EQ(late.nextChange(5500), 6500);
}

TEST(LinkWatch, OnlyAChangedOutputHalfBesideOurHalfIsARewrite)
{
    LinkWatch watch(0);
    watch.exchanged(text(0, 0x00), 0, 100);
    watch.exchanged(text(0, 0x00), 0, 900); // unchanged: anybody could have put it there
    EXPECT_EQ(watch.state(1100), Link::Waiting);
    watch.exchanged("a copied sentence", 0, 1200);
    EXPECT_EQ(watch.state(1200), Link::Waiting);
    watch.exchanged(text(0, 0x3C), 0, 1300); // the output port changed
    EXPECT_EQ(watch.state(1300), Link::Exchanging);
    EXPECT_EQ(watch.state(2299), Link::Exchanging);
    EXPECT_EQ(watch.state(2300), Link::Waiting);
}

TEST(LinkWatch, ASecondDeviceIsCrowdingOnlyWhenItKeepsWriting)
{
    LinkWatch watch(0);
    watch.exchanged(text(0x19, 0), 0x19, 0); // the plant's sensor byte
    // The simulator put the old half back once, writing between our write and its read.
    watch.exchanged(text(0x18, 0), 0x19, 200);
    watch.exchanged(text(0x19, 0), 0x19, 400);
    EXPECT_EQ(watch.state(400), Link::Exchanging);
    // A pad writes its key byte on every change of the clipboard: three times within a second.
    watch.exchanged(text(0x00, 0), 0x19, 600);
    EXPECT_EQ(watch.state(600), Link::Exchanging) << "two foreign halves within a second";
    watch.exchanged(text(0x00, 0), 0x19, 800);
    EXPECT_EQ(watch.state(800), Link::Crowded);
    EXPECT_EQ(watch.nextChange(800), 1200); // the first of the three, a second later
    watch.exchanged(text(0x00, 0), 0x19, 1000);
    EXPECT_EQ(watch.nextChange(1000), 1600);
    // The pad is closed: the warning ends once fewer than three of its writes lie within the
    // last second, and with no sign of the simulator either the device waits.
    EXPECT_EQ(watch.state(1599), Link::Crowded);
    EXPECT_EQ(watch.state(1600), Link::Waiting);
}

TEST(LinkWatch, CrowdedWinsOverASimulatorThatIsThereToo)
{
    LinkWatch watch(0);
    std::uint64_t reads = 0;
    watch.exchanged(text(0x8A, 0), 0x8A, 0);
    for (long long t = 0; t <= 1000; t += 100) {
        watch.othersRead(reads += 10, t);
        watch.exchanged(text(0x00, 0), 0x8A, t);
    }
    EXPECT_EQ(watch.state(1000), Link::Crowded);
    // The other device gone, the simulator still reading: exchanging again a second later.
    for (long long t = 1100; t <= 2000; t += 100) {
        watch.othersRead(reads += 10, t);
        watch.exchanged(text(0x8A, 0), 0x8A, t);
    }
    EXPECT_EQ(watch.state(2000), Link::Exchanging);
}

TEST(LinkWatch, TakesTheClipboardBackWhenNobodyReadsAtMostEveryFourHundredMs)
{
    LinkWatch watch(0);
    EXPECT_FALSE(watch.takeBack(0));
    EXPECT_FALSE(watch.takeBack(399));
    EXPECT_TRUE(watch.takeBack(400));
    EXPECT_FALSE(watch.takeBack(500));
    EXPECT_TRUE(watch.takeBack(800));
    // The simulator reads from us: nothing to take back while it does.
    std::uint64_t reads = 0;
    for (long long t = 800; t <= 2000; t += 200) {
        watch.othersRead(reads += 20, t);
        EXPECT_FALSE(watch.takeBack(t)) << t;
    }
    EXPECT_TRUE(watch.takeBack(2400));
}

TEST(LinkWatch, TakingBackFromAnotherHolderEndsAFightButNotALaterTaking)
{
    LinkWatch watch(0);
    EXPECT_TRUE(watch.takeBackFromOther(5000)); // a simulator come back
    // Another device answers each taking within a few ms: three rounds, then no more.
    EXPECT_TRUE(watch.takeBackFromOther(5003));
    EXPECT_TRUE(watch.takeBackFromOther(5006));
    EXPECT_FALSE(watch.takeBackFromOther(5009));
    EXPECT_FALSE(watch.takeBackFromOther(5012));
    // A holder that comes long after the last taking is a new one.
    EXPECT_TRUE(watch.takeBackFromOther(9000));
    EXPECT_TRUE(watch.takeBackFromOther(9000 + LinkWatch::kAnswerMs));
    // Taking back from a holder counts for the periodic taking too.
    EXPECT_FALSE(watch.takeBack(9000 + LinkWatch::kAnswerMs + 10));
}

TEST(LinkWatch, RestartForgetsTheOtherDeviceAndGivesASecondAgain)
{
    LinkWatch watch(0);
    watch.exchanged(text(0x10, 0), 0x10, 0);
    for (long long t = 100; t <= 300; t += 100)
        watch.exchanged(text(0x20, 0), 0x10, t);
    EXPECT_EQ(watch.state(300), Link::Crowded);
    watch.restart(5000);
    EXPECT_EQ(watch.state(5000), Link::Exchanging);
    // What was written before the stop is not ours to compare with any more.
    watch.exchanged(text(0x20, 0), 0x10, 5100);
    EXPECT_EQ(watch.state(5100), Link::Exchanging);
    EXPECT_EQ(watch.state(6000), Link::Waiting);
}

} // namespace
} // namespace zanto
