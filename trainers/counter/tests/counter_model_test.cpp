#include "trainers/counter/counter_model.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zanto;

namespace {

struct Step {
    enum Kind { Switch, CountUp, Jump, Reset } kind;
    int bit = 0;
    bool on = true;
};

Step on(int bit) { return {Step::Switch, bit, true}; }
Step off(int bit) { return {Step::Switch, bit, false}; }
const Step up{Step::CountUp};
const Step jmp{Step::Jump};
const Step rst{Step::Reset};

std::vector<Step> ups(int count) { return std::vector<Step>(count, up); }
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CounterCase {
    const char *name;
    std::vector<Step> steps;
    int pc;
    int ir;
};

class CounterTrainerTest : public ::testing::TestWithParam<CounterCase> {};

} // namespace

TEST_P(CounterTrainerTest, EndsInTheExpectedState)
{
    const CounterCase &c = GetParam();
    CounterTrainer trainer;
    for (const Step &step : c.steps) {
        switch (step.kind) {
        case Step::Switch:
            EXPECT_EQ(trainer.setSwitch(step.bit, step.on), step.bit >= 0 && step.bit < 5)
                << "bit " << step.bit;
            break;
        case Step::CountUp:
            trainer.countUp();
            break;
        case Step::Jump:
            trainer.jump();
            break;
        case Step::Reset:
            trainer.reset();
            break;
        }
    }
    EXPECT_EQ(trainer.Pcval(), c.pc);
    EXPECT_EQ(trainer.Irval(), c.ir);
    for (int bit = 0; bit < CounterTrainer::kPcBits; ++bit)
        EXPECT_EQ(trainer.pcLamp(bit), ((c.pc >> bit) & 1) == 1) << "pc bit " << bit;
    for (int bit = 0; bit < CounterTrainer::kIrBits; ++bit)
        EXPECT_EQ(trainer.irLamp(bit), ((c.ir >> bit) & 1) == 1) << "ir bit " << bit;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CounterTrainerTest,
    ::testing::Values(CounterCase{"Start", {}, 0, 0}, CounterCase{"CountUpOnce", {up}, 1, 0},
                      CounterCase{"CountUpTo1F", ups(31), 0x1F, 0},
                      CounterCase{"CountUpFrom1FWrapsTo0", ups(32), 0, 0},
                      CounterCase{"CountUpAfterTheWrap", ups(33), 1, 0},
                      CounterCase{"Jump15", {on(4), on(2), on(0), jmp}, 0x15, 0x15},
                      CounterCase{"JumpThenCountUp", {on(4), on(2), on(0), jmp, up}, 0x16, 0x15},
                      CounterCase{"JumpTo1FThenWrap", {on(4), on(3), on(2), on(1), on(0), jmp, up},
                                  0, 0x1F},
                      CounterCase{"JumpWithNoSwitchClearsThePc", ups(7) + std::vector{jmp}, 0, 0},
                      CounterCase{"SwitchOffClearsItsBit", {on(4), on(1), off(4)}, 0, 0x02},
                      CounterCase{"OperationCodeSwitchesAreRefused",
                                  {on(7), on(6), on(5), on(8), on(-1), jmp}, 0, 0},
                      CounterCase{"ResetClearsBoth", ups(5) + std::vector{on(3), on(0), rst}, 0,
                                  0}),
    [](const auto &info) { return info.param.name; });

TEST(CounterTrainerSwitches, OnlyTheAddressBitsAreEnabled)
{
    for (int bit = 0; bit < CounterTrainer::kIrBits; ++bit)
        EXPECT_EQ(CounterTrainer::isSwitchEnabled(bit), bit < 5) << bit;
}
