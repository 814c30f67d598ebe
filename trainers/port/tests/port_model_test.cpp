#include "trainers/port/port_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zanto;

namespace {

struct Step {
    enum Kind { Select, Switch, Type, Clock, Reset } kind;
    PortAddress address = PortAddress::Input;
    int bit = 0;
    bool on = true;
    std::string text = {};
    bool flashes = false; // Clock: whether the latch takes the pulse
};

constexpr auto Memory = PortAddress::Memory;
constexpr auto Input = PortAddress::Input;
constexpr auto Output = PortAddress::Output;

Step pick(PortAddress address) { return {Step::Select, address}; }
Step on(int bit) { return {Step::Switch, Input, bit, true}; }
Step off(int bit) { return {Step::Switch, Input, bit, false}; }
Step type(std::string text) { return {Step::Type, Input, 0, true, std::move(text)}; }
Step clock(bool flashes) { return {Step::Clock, Input, 0, true, {}, flashes}; }
const Step rst{Step::Reset};

struct PortCase {
    const char *name;
    std::vector<Step> steps;
    PortAddress selected;
    int inswitch;
    int outlatch;
    std::string data;
    bool dataEnabled;
};

class PortTrainerTest : public ::testing::TestWithParam<PortCase> {};

} // namespace

TEST(PortTrainerStart, InputPortSelectedWithAnEnabledDataBox)
{
    const PortTrainer trainer;
    EXPECT_EQ(trainer.selected(), Input);
    EXPECT_EQ(deviceName(trainer.selected()), "入力ポート");
    EXPECT_EQ(trainer.dataText(), "0");
    EXPECT_TRUE(trainer.isDataEnabled());
    EXPECT_TRUE(trainer.isInputPathLit());
    EXPECT_FALSE(trainer.isOutputPathLit());
    EXPECT_EQ(trainer.Outlatch(), 0);
}

TEST(PortTrainerDevices, NamesOfTheSelectedDevice)
{
    EXPECT_EQ(deviceName(Memory), "メインメモリ");
    EXPECT_EQ(deviceName(Input), "入力ポート");
    EXPECT_EQ(deviceName(Output), "出力ポート");
}

struct PathCase {
    PortAddress address;
    bool input;
    bool output;
    bool enabled;
};

class PortPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PortPathTest, SelectionLightsItsPathOnly)
{
    const PathCase &c = GetParam();
    PortTrainer trainer;
    // Start from another selection so that every flag has to change.
    trainer.select(c.address == Output ? Memory : Output);
    trainer.select(c.address);
    EXPECT_EQ(trainer.isInputPathLit(), c.input);
    EXPECT_EQ(trainer.isOutputPathLit(), c.output);
    EXPECT_EQ(trainer.isDataEnabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Addresses, PortPathTest,
                         ::testing::Values(PathCase{Memory, false, false, true},
                                           PathCase{Input, true, false, false},
                                           PathCase{Output, false, true, true}),
                         [](const ::testing::TestParamInfo<PathCase> &info) {
                             switch (info.param.address) {
                             case Memory:
                                 return std::string("Memory");
                             case Input:
                                 return std::string("InputPort");
                             case Output:
                                 return std::string("OutputPort");
                             }
                             return std::string("Unknown");
                         });

TEST_P(PortTrainerTest, EndsInTheExpectedState)
{
    const PortCase &c = GetParam();
    PortTrainer trainer;
    for (const Step &step : c.steps) {
        switch (step.kind) {
        case Step::Select:
            trainer.select(step.address);
            break;
        case Step::Switch:
            trainer.setSwitch(step.bit, step.on);
            break;
        case Step::Type:
            trainer.setDataText(step.text);
            break;
        case Step::Clock:
            EXPECT_EQ(trainer.clock(), step.flashes);
            break;
        case Step::Reset:
            trainer.reset();
            break;
        }
    }
    EXPECT_EQ(trainer.selected(), c.selected);
    EXPECT_EQ(trainer.Inswitch(), c.inswitch);
    EXPECT_EQ(trainer.Outlatch(), c.outlatch);
    EXPECT_EQ(trainer.dataText(), c.data);
    EXPECT_EQ(trainer.isDataEnabled(), c.dataEnabled);
    for (int bit = 0; bit < PortTrainer::kBits; ++bit)
        EXPECT_EQ(trainer.outputLamp(bit), ((c.outlatch >> bit) & 1) == 1) << "bit " << bit;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PortTrainerTest,
    ::testing::Values(
        PortCase{"Switches81ShowAtOnce", {on(7), on(0)}, Input, 0x81, 0, "81", true},
        PortCase{"TypingIsOverwrittenAtStart", {on(4), type("3C")}, Input, 0x10, 0, "10", true},
        PortCase{"SelectingTheInputPortShowsTheSwitches", {pick(Output), on(1), type("77"),
                                                           pick(Input)},
                 Input, 0x02, 0, "2", false},
        PortCase{"SwitchOffClearsItsBit", {on(7), on(0), off(7)}, Input, 0x01, 0, "1", true},
        PortCase{"SwitchOutsideTheByteIsIgnored", {on(8), on(-1)}, Input, 0, 0, "0", true},
        PortCase{"SwitchesLeaveTheBusAloneElsewhere", {pick(Output), type("3C"), on(0)}, Output,
                 0x01, 0, "3C", true},
        PortCase{"ClockLatches3C", {pick(Output), type("3C"), clock(true)}, Output, 0, 0x3C,
                 "3C", true},
        PortCase{"ClockReadsLeadingDigits", {pick(Output), type(" a5z9"), clock(true)}, Output, 0,
                 0xA5, " a5z9", true},
        PortCase{"ClockOfTextWithoutDigitsLatches0",
                 {pick(Output), type("3C"), clock(true), type("xyz"), clock(true)}, Output, 0, 0,
                 "xyz", true},
        PortCase{"ClockAboveFFIsIgnored",
                 {pick(Output), type("3C"), clock(true), type("100"), clock(false)}, Output, 0,
                 0x3C, "100", true},
        PortCase{"ClockOnMemoryDoesNothing", {pick(Memory), type("3C"), clock(false)}, Memory, 0,
                 0, "3C", true},
        PortCase{"ClockOnInputDoesNothing", {on(2), clock(false)}, Input, 0x04, 0, "4", true},
        PortCase{"ResetKeepsTheAddressAndData",
                 {pick(Output), type("3C"), clock(true), on(7), rst}, Output, 0, 0, "3C", true},
        PortCase{"ResetOnInputShows0", {on(7), on(3), rst}, Input, 0, 0, "0", true}),
    [](const auto &info) { return info.param.name; });

// Which data texts the eight lines of the data bus cannot carry: those that read above FFH.
TEST(PortTrainerData, AboveAByteWhereTheTextReadsAboveFF)
{
    const struct {
        const char *text;
        bool above;
    } cases[] = {{"FF", false},  {"ff", false},          {"", false},
                 {"FFX", false}, {"100", true},          {"0100", true},
                 {"1 00", true}, {"FFFFFFFFFFFF", true}, {"G100", false}};
    for (const auto &c : cases) {
        PortTrainer trainer;
        trainer.select(Output);
        trainer.setDataText(c.text);
        EXPECT_EQ(trainer.isDataAboveByte(), c.above) << c.text;
        EXPECT_EQ(trainer.clock(), !c.above) << c.text;
    }
    // The switches never are: with the input port selected the bus shows them.
    PortTrainer trainer;
    trainer.setDataText("100");
    EXPECT_FALSE(trainer.isDataAboveByte());
}
