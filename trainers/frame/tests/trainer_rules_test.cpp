#include "trainers/frame/trainer_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

using namespace zanto::trainer;

struct SwitchCase {
    unsigned value;
    int bit;
    bool ticked;
    unsigned expected;
};

class SwitchRuleTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchRuleTest, SetsOrClearsOnlyItsBit)
{
    const SwitchCase &c = GetParam();
    EXPECT_EQ(switchRule(c.value, c.bit, c.ticked), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, SwitchRuleTest,
    testing::Values(SwitchCase{0x00, 0, true, 0x01}, SwitchCase{0x00, 7, true, 0x80},
                    SwitchCase{0xA5, 7, false, 0x25}, SwitchCase{0xA5, 0, false, 0xA4},
                    SwitchCase{0xA5, 1, true, 0xA7},
                    // Ticking a bit that is already set changes nothing.
                    SwitchCase{0xA5, 5, true, 0xA5}, SwitchCase{0xA5, 6, false, 0xA5},
                    SwitchCase{0xFF, 4, false, 0xEF}),
    [](const testing::TestParamInfo<SwitchCase> &info) {
        char name[32];
        std::snprintf(name, sizeof name, "%02X_Bit%d_%s", info.param.value, info.param.bit,
                      info.param.ticked ? "Ticked" : "Cleared");
        return std::string(name);
    });

TEST(BitLit, EachLampShowsItsOwnBit)
{
    const unsigned value = 0xA5; // 1010 0101
    const bool expected[8] = {true, false, true, false, false, true, false, true};
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(bitLit(value, bit), expected[bit]) << "bit " << bit;
    // Bits above the row are not shown by a lamp of the row.
    EXPECT_FALSE(bitLit(0x100, 0));
    EXPECT_TRUE(bitLit(0x100, 8));
}

static double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

TEST(Waitsec, BlocksAtLeastTheGivenTimeBySleeping)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    Waitsec(0.2);
    const double cpu = cpuSeconds() - cpuStart;
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited.count(), 0.2);
    // A spinning wait would burn about the whole 0.2 s of processor time.
    EXPECT_LT(cpu, 0.05);
}

TEST(Waitsec, ZeroAndNegativeReturnAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    Waitsec(0);
    Waitsec(-5);
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited.count(), 0.1);
}
