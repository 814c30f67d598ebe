// The monkey's verdict on memory readings: caches that fill and level off pass, a leak that keeps
// going fails, also when its readings swing.

#include "simulator/monkey/memory_trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using zanto::monkey::MemoryTrend;

namespace {

constexpr std::size_t MB = 1u << 20;

MemoryTrend series(int samples, const std::function<double(int)> &megabytesAt)
{
    MemoryTrend trend;
    for (int i = 0; i < samples; ++i)
        trend.add(i * 50L, static_cast<std::size_t>(megabytesAt(i) * MB));
    return trend;
}

// Up and down by about a megabyte, as freed blocks are handed back or not.
double swing(int i)
{
    return std::sin(i * 1.7) + 0.5 * std::cos(i * 0.9);
}

} // namespace

TEST(MemoryTrend, aCacheThatFillsAndLevelsOffPasses)
{
    // 35 MB at start, 11 MB more as a cache fills over the first third, then flat.
    const MemoryTrend trend = series(60, [](int i) { return 35 + 11 * std::min(1.0, i / 20.0) + swing(i); });
    EXPECT_FALSE(trend.keepsGrowing(4 * MB));
}

TEST(MemoryTrend, aSteadyLeakFails)
{
    // 10 kB an event, 500 kB between two readings: 7 MB over the second half of the run.
    const MemoryTrend trend = series(60, [](int i) { return 35 + 0.5 * i + swing(i); });
    EXPECT_TRUE(trend.keepsGrowing(4 * MB));
}

TEST(MemoryTrend, aLeakBehindAFillingCacheFails)
{
    const MemoryTrend trend =
        series(60, [](int i) { return 35 + 8 * std::min(1.0, i / 15.0) + 0.4 * i; });
    EXPECT_TRUE(trend.keepsGrowing(4 * MB));
}

TEST(MemoryTrend, aJumpInTheLastQuarterThatFallsBackPasses)
{
    // A big file shown once: the readings go up for a while and come down again.
    const MemoryTrend trend = series(60, [](int i) { return 40 + (i >= 48 && i < 55 ? 20 : 0); });
    EXPECT_FALSE(trend.keepsGrowing(4 * MB));
}

TEST(MemoryTrend, tooFewReadingsSayNothing)
{
    const MemoryTrend trend = series(5, [](int i) { return 35 + 20 * i; });
    EXPECT_FALSE(trend.enoughSamples());
    EXPECT_FALSE(trend.keepsGrowing(4 * MB));
}

TEST(MemoryTrend, figuresGiveTheLowestReadingOfTheLastTenthBeforeEachCountTheRunReached)
{
    // 10 bytes an event held, and a megabyte more at every fourth reading while a window is open.
    MemoryTrend trend;
    for (long events = 0; events <= 35000; events += 50)
        trend.add(events,
                  static_cast<std::size_t>(MB + events * 10 + (events % 200 == 0 ? MB : 0)));
    EXPECT_EQ(trend.at(30000), 2 * MB + 300000);
    EXPECT_EQ(trend.at(30049), 2 * MB + 300000); // between two readings: the one before
    EXPECT_EQ(trend.at(-1), 0u);
    EXPECT_EQ(trend.floorAt(30000),
              MB + 270000 + 500); // from 27,050 on, the first without the window
    // 60,000 was never reached, so neither it nor a later count is printed.
    EXPECT_EQ(trend.figures({10000, 30000, 60000, 150000}),
              "1.09 MB at 10000, 1.26 MB at 30000 events");
    EXPECT_EQ(MemoryTrend().figures({10000}), "");
}
