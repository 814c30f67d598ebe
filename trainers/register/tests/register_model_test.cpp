#include "trainers/register/register_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zanto;

namespace {

// One action of the student or of the window's timer.
struct Step {
    enum Kind { Switch, Tick, Untick, Show, Clock, Reset } kind;
    int bit = 0;                         // Switch: bit number; sign gives on (>= 0) or off
    RegisterBox box = RegisterBox::Read; // Tick, Untick
};

Step on(int bit) { return {Step::Switch, bit}; }
Step off(int bit) { return {Step::Switch, -1 - bit}; }
Step tick(RegisterBox box) { return {Step::Tick, 0, box}; }
Step untick(RegisterBox box) { return {Step::Untick, 0, box}; }
const Step show{Step::Show};
const Step clk{Step::Clock};
const Step rst{Step::Reset};

constexpr auto Read = RegisterBox::Read;
constexpr auto Input = RegisterBox::InputSwitch;
constexpr auto Led = RegisterBox::Led;

// Runs the steps the way the window does: a conflict's box is cleared once its message is closed.
std::vector<std::string> run(RegisterTrainer &trainer, const std::vector<Step> &steps)
{
    std::vector<std::string> messages;
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Switch:
            trainer.setSwitch(step.bit >= 0 ? step.bit : -1 - step.bit, step.bit >= 0);
            break;
        case Step::Tick:
        case Step::Untick:
            if (auto conflict = trainer.setBox(step.box, step.kind == Step::Tick)) {
                messages.emplace_back(conflict->message);
                EXPECT_FALSE(trainer.setBox(conflict->clear, false));
            }
            break;
        case Step::Show:
            trainer.Regshow();
            break;
        case Step::Clock:
            trainer.clock();
            break;
        case Step::Reset:
            trainer.reset();
            break;
        }
    }
    return messages;
}

struct RegisterCase {
    const char *name;
    std::vector<Step> steps;
    int regval;
    int ledval;
    bool read;
    bool input;
    std::vector<std::string> messages;
};

class RegisterTrainerTest : public ::testing::TestWithParam<RegisterCase> {};

const std::vector<Step> kA5 = {on(7), on(5), on(2), on(0)};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(RegisterTrainerStart, AllClearedButTheLedBox)
{
    const RegisterTrainer trainer;
    EXPECT_EQ(trainer.Regval(), 0);
    EXPECT_EQ(trainer.Swval(), 0);
    EXPECT_EQ(trainer.Ledval(), 0);
    EXPECT_FALSE(trainer.isTicked(Read));
    EXPECT_FALSE(trainer.isTicked(Input));
    EXPECT_TRUE(trainer.isTicked(Led));
    for (int bit = 0; bit < RegisterTrainer::kBits; ++bit) {
        EXPECT_FALSE(trainer.registerLamp(bit));
        EXPECT_FALSE(trainer.ledLamp(bit));
    }
}

TEST_P(RegisterTrainerTest, EndsInTheExpectedState)
{
    const RegisterCase &c = GetParam();
    RegisterTrainer trainer;
    EXPECT_EQ(run(trainer, c.steps), c.messages);
    EXPECT_EQ(trainer.Regval(), c.regval);
    EXPECT_EQ(trainer.Ledval(), c.ledval);
    EXPECT_EQ(trainer.isTicked(Read), c.read);
    EXPECT_EQ(trainer.isTicked(Input), c.input);
    for (int bit = 0; bit < RegisterTrainer::kBits; ++bit) {
        EXPECT_EQ(trainer.registerLamp(bit), ((c.regval >> bit) & 1) == 1) << "bit " << bit;
        EXPECT_EQ(trainer.ledLamp(bit), ((c.ledval >> bit) & 1) == 1) << "bit " << bit;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RegisterTrainerTest,
    ::testing::Values(
        // Nothing drives the bus until a box connects a driver.
        RegisterCase{"SwitchesAloneLightNothing", kA5 + std::vector{show}, 0, 0, false, false, {}},
        RegisterCase{"SwitchesOnTheBusShowOnTheLeds", kA5 + std::vector{tick(Input), show}, 0,
                     0xA5, false, true, {}},
        RegisterCase{"ClockLoadsTheSwitches", kA5 + std::vector{tick(Input), show, clk}, 0xA5,
                     0xA5, false, true, {}},
        // The clock loads what the last Regshow put on the bus, not the switches of this moment.
        RegisterCase{"ClockBeforeTheTickLoadsTheOldBus", kA5 + std::vector{tick(Input), clk}, 0,
                     0, false, true, {}},
        RegisterCase{"ClockWithoutInputClears",
                     kA5 + std::vector{tick(Input), show, clk, untick(Input), show, clk}, 0, 0,
                     false, false, {}},
        RegisterCase{"ReadingShowsTheRegister",
                     kA5 + std::vector{tick(Input), show, clk, untick(Input), tick(Read), show},
                     0xA5, 0xA5, true, false, {}},
        RegisterCase{"ClockWhileReadingClears",
                     kA5 + std::vector{tick(Input), show, clk, untick(Input), tick(Read), show,
                                       clk, show},
                     0, 0, true, false, {}},
        RegisterCase{"LedBoxOpenShowsNothing",
                     kA5 + std::vector{tick(Input), untick(Led), show}, 0, 0, false, true, {}},
        RegisterCase{"SwitchOffClearsItsBit", kA5 + std::vector{tick(Input), off(7), off(1)}, 0,
                     0x25, false, true, {}},
        RegisterCase{"SwitchOutsideTheByteIsIgnored",
                     std::vector{tick(Input), on(8), on(-1), show}, 0, 0, false, true, {}},
        // Both drivers on the bus: the box ticked last stays, the other is cleared.
        RegisterCase{"InputTickedWhileReading", {tick(Read), tick(Input)}, 0, 0, false, true,
                     {std::string(kLoadStateMessage)}},
        RegisterCase{"ReadTickedWhileInputOn", {tick(Input), tick(Read)}, 0, 0, true, false,
                     {std::string(kReleaseSwitchesMessage)}},
        RegisterCase{"ClearingABoxNeverConflicts",
                     {tick(Input), untick(Read), untick(Input), tick(Read)}, 0, 0, true, false, {}},
        RegisterCase{"LedBoxNeverConflicts", {tick(Read), untick(Led), tick(Led)}, 0, 0, true,
                     false, {}},
        // Reset clears the register only.
        RegisterCase{"ResetKeepsTheSwitchesAndBoxes",
                     kA5 + std::vector{tick(Input), show, clk, rst}, 0, 0xA5, false, true, {}},
        RegisterCase{"ResetWhileReadingPutsTheLedsOut",
                     kA5 + std::vector{tick(Input), show, clk, untick(Input), tick(Read), show,
                                       rst},
                     0, 0, true, false, {}}),
    [](const auto &info) { return info.param.name; });

TEST(RegisterTrainerConflict, BothStayTickedUntilTheWindowClearsOne)
{
    RegisterTrainer trainer;
    trainer.setBox(Read, true);
    const auto conflict = trainer.setBox(Input, true);
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->clear, Read);
    // While the message is open both drivers are on the bus.
    EXPECT_TRUE(trainer.isTicked(Read));
    EXPECT_TRUE(trainer.isTicked(Input));
}
