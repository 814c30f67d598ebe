// The controller trainer's rules, without a window.
#include "trainers/controller/controller_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace zanto::controller;

namespace {

void setInstruction(ControllerModel &m, std::uint8_t word)
{
    for (int i = 0; i < 8; ++i)
        m.setInstructionBit(i, (word >> (7 - i)) & 1);
}

std::string lit(const std::set<std::string> &names, const std::string &name)
{
    return names.count(name) ? "lit" : "dark";
}

// The labels lit, as their captions joined by "+".
std::string signalsShown(const ControllerModel &m)
{
    std::string text;
    for (int k = 0; k < kSignals; ++k) {
        if (m.picture().labels.count("Label4_" + std::to_string(k))) {
            if (!text.empty())
                text += '+';
            text += signalCaption(k);
        }
    }
    return text;
}

struct Step {
    int output;          // Command2 lit
    const char *rom;     // Command1 lit
    const char *text3;   // current state
    const char *signals; // labels lit
};

struct Walk {
    const char *name;
    std::uint8_t word;
    bool carry;
    bool zero;
    std::vector<Step> steps;
};

class ClockWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(ClockWalk, lightsOneDecoderOutputAndItsRomRowPerClock)
{
    const Walk &walk = GetParam();
    ControllerModel m;
    setInstruction(m, walk.word);
    m.setCarry(walk.carry);
    m.setZero(walk.zero);
    int n = 0;
    for (const Step &step : walk.steps) {
        SCOPED_TRACE("clock " + std::to_string(++n));
        m.clock();
        const Picture &p = m.picture();
        int litOutputs = 0;
        for (int k = 0; k <= kStopOutput; ++k)
            litOutputs += static_cast<int>(p.buttons.count("Command2_" + std::to_string(k)));
        EXPECT_EQ(litOutputs, 1);
        EXPECT_EQ(lit(p.buttons, "Command2_" + std::to_string(step.output)), "lit");
        EXPECT_EQ(lit(p.buttons, std::string("Command1_") + step.rom), "lit");
        EXPECT_EQ(lit(p.wires, std::string("Line1_") + step.rom), "lit");
        EXPECT_EQ(p.text3, step.text3);
        EXPECT_EQ(signalsShown(m), step.signals);
        const DecoderRow *row = decoderRow(m.currentState(), m.opcode(), walk.carry, walk.zero);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->output, step.output);
        EXPECT_EQ(m.picture().text1, stateText(row->nextState));
    }
}

const Step kFetch{1, "1", "00", "M(PC)->IR"};
const Step kIncrement{2, "2", "01", "PC+1->PC"};

INSTANTIATE_TEST_SUITE_P(
    Instructions, ClockWalk,
    ::testing::Values(
        Walk{"Add0",
             0x00,
             false,
             false,
             {kFetch,
              kIncrement,
              {3, "3", "10", "M(IR_adr)->ALU+ACC->ALU"},
              {4, "4", "11", "ALU->ACC"},
              kFetch,
              kIncrement}},
        Walk{"Sub",
             0x25,
             false,
             false,
             {kFetch,
              kIncrement,
              {3, "3", "10", "M(IR_adr)->ALU+ACC->ALU"},
              {4, "4", "11", "ALU->ACC"}}},
        Walk{"Nand",
             0x5F,
             true,
             true,
             {kFetch,
              kIncrement,
              {3, "3", "10", "M(IR_adr)->ALU+ACC->ALU"},
              {4, "4", "11", "ALU->ACC"}}},
        Walk{"Shift",
             0x7F,
             false,
             false,
             {kFetch, kIncrement, {5, "5", "10", "ACC->ALU"}, {11, "4", "11", "ALU->ACC"}, kFetch}},
        Walk{"Load",
             0x80,
             false,
             false,
             {kFetch, kIncrement, {6, "6", "10", "M(IR_adr)->ACC"}, kFetch}},
        Walk{"Store",
             0xBF,
             false,
             false,
             {kFetch,
              kIncrement,
              {7, "5", "10", "ACC->ALU"},
              {8, "7", "11", "ALU->M(IR_adr)"},
              kFetch}},
        Walk{"JpcCarrySet",
             0xC3,
             true,
             false,
             {kFetch, kIncrement, {9, "8", "10", "IR_adr->PC"}, kFetch}},
        Walk{"JpcCarryClear",
             0xC3,
             false,
             true,
             {kFetch, kIncrement, {0, "0", "10", "何もしない"}, kFetch}},
        Walk{"JpnzZeroClear",
             0xE4,
             true,
             false,
             {kFetch, kIncrement, {12, "8", "10", "IR_adr->PC"}, kFetch}},
        Walk{"JpnzZeroSet",
             0xFE,
             false,
             true,
             {kFetch, kIncrement, {10, "0", "10", "何もしない"}, kFetch}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ControllerModel, resetShowsThePlainPictureAndWaitsForAFetch)
{
    ControllerModel m;
    setInstruction(m, 0xC5);
    m.setCarry(true);
    m.clock();
    m.clock();
    m.reset();
    EXPECT_EQ(m.picture(), Picture{});
    EXPECT_EQ(m.picture().text1, "00");
    EXPECT_EQ(m.picture().text3, "00");
    EXPECT_EQ(m.opcode(), 0);
    EXPECT_EQ(m.operand(), 0);
    EXPECT_FALSE(m.carry());
    EXPECT_EQ(m.microAddress(), 1);
    m.clock();
    EXPECT_EQ(m.activeOutput(), 1);
}

// Stopped before its first clock, the controller still shows what S0 decodes: output "01H",
// ROM row 01H and its signal.
TEST(ControllerModel, allEightBitsRightAfterResetShowTheFetchOutput)
{
    ControllerModel m;
    setInstruction(m, 0x45);
    m.clock();
    m.reset();
    setInstruction(m, 0xFF);
    ASSERT_TRUE(m.forcedStop());
    m.clock();
    EXPECT_EQ(m.currentState(), 0);
    EXPECT_EQ(m.microAddress(), 1);
    EXPECT_EQ(m.activeOutput(), 1);
    EXPECT_EQ(m.picture().buttons, (std::set<std::string>{"Command1_1", "Command2_1"}));
    EXPECT_EQ(m.picture().labels, std::set<std::string>{"Label4_1"});
}

TEST(ControllerModel, instructionBitsFormOpcodeAndOperandMostSignificantFirst)
{
    ControllerModel m;
    m.setInstructionBit(0, true); // bit 7
    m.setInstructionBit(7, true); // bit 0
    EXPECT_EQ(m.opcode(), 4);
    EXPECT_EQ(m.operand(), 1);
    m.setInstructionBit(2, true);
    m.setInstructionBit(3, true);
    EXPECT_EQ(m.opcode(), 5);
    EXPECT_EQ(m.operand(), 17);
    m.setInstructionBit(0, false);
    EXPECT_EQ(m.opcode(), 1);
}

TEST(ControllerModel, allEightBitsStopTheClockUntilOneIsCleared)
{
    ControllerModel m;
    setInstruction(m, 0x00);
    m.clock();
    m.clock(); // S1 shown, next S2
    setInstruction(m, 0xFE);
    EXPECT_FALSE(m.forcedStop());
    EXPECT_FALSE(m.picture().stopRed);
    m.setInstructionBit(7, true);
    EXPECT_TRUE(m.forcedStop());
    EXPECT_TRUE(m.picture().stopRed);

    // The first clock redraws the state as it stands (the bit change pointed the next state
    // back to S0); from then on every clock draws the same picture.
    m.clock();
    EXPECT_EQ(m.picture().text1, "00");
    EXPECT_EQ(m.picture().text3, "01");
    const Picture stopped = m.picture();
    for (int i = 0; i < 3; ++i) {
        m.clock();
        EXPECT_EQ(m.picture(), stopped) << "clock " << i;
        EXPECT_EQ(m.currentState(), 1);
        EXPECT_EQ(m.activeOutput(), 2);
    }

    m.setInstructionBit(5, false);
    EXPECT_FALSE(m.forcedStop());
    EXPECT_FALSE(m.picture().stopRed);
    m.clock();
    EXPECT_EQ(m.activeOutput(), 1);
    EXPECT_TRUE(m.picture().buttons.count("Command1_1"));
    EXPECT_EQ(m.picture().text3, "00");
}

class FlagToggle : public ::testing::TestWithParam<int> {};

TEST_P(FlagToggle, betweenS2AndTheNextClockRestartsAtS0)
{
    ControllerModel m; // ADD: S2 would go on to S3
    m.clock();
    m.clock();
    m.clock();
    ASSERT_EQ(m.currentState(), 2);
    ASSERT_EQ(m.nextState(), 3);
    if (GetParam() == 0)
        m.setCarry(true);
    else
        m.setZero(true);
    EXPECT_EQ(m.nextState(), 0);
    m.clock();
    EXPECT_EQ(m.currentState(), 0);
    EXPECT_EQ(m.activeOutput(), 1);
    EXPECT_EQ(m.picture().text3, "00");
    EXPECT_EQ(m.picture().text1, "01");
}

INSTANTIATE_TEST_SUITE_P(CarryOrZero, FlagToggle, ::testing::Values(0, 1),
                         [](const auto &info) {
                             return std::string(info.param == 0 ? "Carry" : "Zero");
                         });

TEST(ControllerModel, instructionChangeAlsoRestartsAtS0)
{
    ControllerModel m;
    m.clock();
    m.clock();
    m.setInstructionBit(1, true); // SUB
    EXPECT_EQ(m.nextState(), 0);
    m.clock();
    EXPECT_EQ(m.activeOutput(), 1);
}

// An input changed while a later state was pending: the next-state box and its two bit wires
// show S0 at once, and the next clock goes there.
struct PendingChange {
    const char *name;
    std::uint8_t word;
    int clocks;          // clocks before the change
    const char *pending; // the next-state box before the change
    void (*change)(ControllerModel &);
};

class InputChangeShowsS0 : public ::testing::TestWithParam<PendingChange> {};

TEST_P(InputChangeShowsS0, inTheNextStateBoxBeforeTheClock)
{
    const PendingChange &c = GetParam();
    ControllerModel m;
    setInstruction(m, c.word);
    for (int i = 0; i < c.clocks; ++i)
        m.clock();
    ASSERT_EQ(m.picture().text1, c.pending);
    const std::string current = m.picture().text3;

    c.change(m);
    EXPECT_EQ(m.picture().text1, "00");
    EXPECT_EQ(lit(m.picture().wires, "Line2_5"), "dark");
    EXPECT_EQ(lit(m.picture().wires, "Line2_4"), "dark");
    EXPECT_EQ(m.picture().text3, current) << "only the clock moves the state register";

    m.clock();
    EXPECT_EQ(m.picture().text3, "00");
    EXPECT_EQ(m.activeOutput(), 1);
    EXPECT_EQ(m.picture().text1, "01");
    EXPECT_EQ(lit(m.picture().wires, "Line2_4"), "lit");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, InputChangeShowsS0,
    ::testing::Values(PendingChange{"CarryInS2OfAdd", 0x00, 3, "11",
                                    [](ControllerModel &m) { m.setCarry(true); }},
                      PendingChange{"ZeroInS2OfStore", 0xA5, 3, "11",
                                    [](ControllerModel &m) { m.setZero(true); }},
                      PendingChange{"ZeroInS1OfJpnz", 0xE3, 2, "10",
                                    [](ControllerModel &m) { m.setZero(true); }},
                      PendingChange{"OperandBitInS1OfShift", 0x60, 2, "10",
                                    [](ControllerModel &m) { m.setInstructionBit(7, true); }},
                      PendingChange{"OpcodeBitInS0", 0x80, 1, "01",
                                    [](ControllerModel &m) { m.setInstructionBit(1, true); }}),
    [](const auto &info) { return std::string(info.param.name); });

struct DecoderInputs {
    std::uint8_t word;
    bool carry;
    bool zero;
    std::vector<std::string> lit;
};

class DecoderLines : public ::testing::TestWithParam<DecoderInputs> {};

TEST_P(DecoderLines, lightOpcodeAndFlagWiresOnly)
{
    const DecoderInputs &in = GetParam();
    ControllerModel m;
    setInstruction(m, in.word);
    m.setCarry(in.carry);
    m.setZero(in.zero);
    std::set<std::string> expected(in.lit.begin(), in.lit.end());
    EXPECT_EQ(m.picture().wires, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DecoderLines,
    ::testing::Values(
        DecoderInputs{
            0x00, false, false, {"Line4_0", "Line10_0", "Line10_1", "Line6_4", "Line7_3"}},
        DecoderInputs{
            0x3F, false, false, {"Line4_0", "Line10_0", "Line10_1", "Line6_4", "Line7_3"}},
        DecoderInputs{0x40,
                      true,
                      false,
                      {"Line4_0", "Line10_0", "Line10_1", "Line6_0", "Line6_1", "Line6_2",
                       "Line6_3", "Line7_3"}},
        DecoderInputs{
            0x60,
            false,
            true,
            {"Line4_3", "Line11_0", "Line11_1", "Line6_4", "Line7_0", "Line7_1", "Line7_2"}},
        DecoderInputs{0x9E, false, false, {"Line4_4", "Line12_0", "Line6_4", "Line7_3"}},
        DecoderInputs{
            0xA1, false, false, {"Line4_5", "Line13_0", "Line13_1", "Line6_4", "Line7_3"}},
        DecoderInputs{0xC0,
                      true,
                      true,
                      {"Line4_6", "Line14_0", "Line14_1", "Line14_2", "Line6_0", "Line6_1",
                       "Line6_2", "Line6_3", "Line7_0", "Line7_1", "Line7_2"}},
        DecoderInputs{
            0xFF, false, false, {"Line4_7", "Line15_0", "Line15_1", "Line6_4", "Line7_3"}}),
    [](const ::testing::TestParamInfo<DecoderInputs> &info) {
        char word[8];
        std::snprintf(word, sizeof word, "IR%02X", info.param.word);
        return std::string(word) + (info.param.carry ? "_CarrySet" : "") +
               (info.param.zero ? "_ZeroSet" : "");
    });

class StateLinesByState : public ::testing::TestWithParam<int> {};

TEST_P(StateLinesByState, lightTheCurrentStateAndItsDistribution)
{
    ControllerModel m; // ADD walks all four states
    const int state = GetParam();
    for (int i = 0; i <= state; ++i)
        m.clock();
    ASSERT_EQ(m.currentState(), state);
    const auto &wires = m.picture().wires;
    for (int s = 0; s < kStates; ++s)
        EXPECT_EQ(wires.count("Line5_" + std::to_string(s)), s == state ? 1u : 0u) << s;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(wires.count("Line8_" + std::to_string(i)), state == 2 ? 1u : 0u) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wires.count("Line9_" + std::to_string(i)), state == 3 ? 1u : 0u) << i;
    EXPECT_EQ(wires.count("Line2_5"), (m.nextState() & 2) ? 1u : 0u);
    EXPECT_EQ(wires.count("Line2_4"), (m.nextState() & 1) ? 1u : 0u);
    int rowsLit = 0;
    for (int r = 0; r < kRomRows; ++r)
        rowsLit += static_cast<int>(wires.count("Line1_" + std::to_string(r)));
    EXPECT_EQ(rowsLit, 1);
}

INSTANTIATE_TEST_SUITE_P(S0toS3, StateLinesByState, ::testing::Values(0, 1, 2, 3),
                         [](const auto &info) { return "S" + std::to_string(info.param); });

// Every state the controller can reach with an opcode has exactly one decoder output, whatever
// the flags; S3 is reached only by the instructions that have a fourth step.
TEST(DecoderTable, exactlyOneOutputForEveryReachableInput)
{
    for (int state = 0; state < kStates; ++state) {
        for (int opcode = 0; opcode < 8; ++opcode) {
            const bool reachable = state < 3 || opcode <= Shift || opcode == Store;
            for (int flags = 0; flags < 4; ++flags) {
                int matches = 0;
                for (const DecoderRow &row : decoderTable()) {
                    if (decoderRow(state, opcode, flags & 1, flags & 2) == &row)
                        ++matches;
                }
                EXPECT_EQ(matches, reachable ? 1 : 0)
                    << "state " << state << " opcode " << opcode << " flags " << flags;
            }
        }
    }
}

TEST(DecoderTable, captionNamesTheAddressItSelects)
{
    for (const DecoderRow &row : decoderTable()) {
        const std::string expected = "0" + std::to_string(row.address) + "H";
        EXPECT_EQ(row.caption, expected) << "Command2_" << row.output;
    }
}

TEST(ControllerModel, stateTextIsTwoBinaryDigits)
{
    EXPECT_EQ(stateText(0), "00");
    EXPECT_EQ(stateText(1), "01");
    EXPECT_EQ(stateText(2), "10");
    EXPECT_EQ(stateText(3), "11");
}

} // namespace
