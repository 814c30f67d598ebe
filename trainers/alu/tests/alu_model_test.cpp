#include "trainers/alu/alu_model.h"

#include <gtest/gtest.h>

#include <string>

using namespace zanto::alu;

struct AluCase {
    const char *name;
    unsigned acc;
    unsigned data;
    int opsel;
    bool shiftright;
    Flags before;
    unsigned result;
    Flags after;
};

class AluFunctionTest : public testing::TestWithParam<AluCase> {};

TEST_P(AluFunctionTest, ResultAndFlags)
{
    const AluCase &c = GetParam();
    const AluOutput out =
        aluFunction(static_cast<std::uint8_t>(c.acc), static_cast<std::uint8_t>(c.data), c.opsel,
                    c.shiftright, c.before);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(out.flags.carry, c.after.carry);
    EXPECT_EQ(out.flags.zero, c.after.zero);
}

constexpr Flags kClear{false, false};
constexpr Flags kCarry{true, false};
constexpr Flags kZero{false, true};
constexpr Flags kBoth{true, true};

INSTANTIATE_TEST_SUITE_P(
    Table, AluFunctionTest,
    testing::Values(AluCase{"AddFFPlus01", 0xFF, 0x01, 0, false, kClear, 0x00, kBoth},
                    AluCase{"Add7FPlus80", 0x7F, 0x80, 0, false, kBoth, 0xFF, kClear},
                    AluCase{"AddIgnoresAllOnesBox", 0x12, 0x34, 0, true, kClear, 0x46, kClear},
                    AluCase{"Sub05Minus05", 0x05, 0x05, 1, false, kCarry, 0x00, kZero},
                    AluCase{"Sub00Minus01", 0x00, 0x01, 1, false, kZero, 0xFF, kCarry},
                    AluCase{"Sub80Minus01", 0x80, 0x01, 1, false, kClear, 0x7F, kClear},
                    AluCase{"NandFFFFKeepsCarrySet", 0xFF, 0xFF, 2, false, kCarry, 0x00, kBoth},
                    AluCase{"NandFFFFKeepsCarryClear", 0xFF, 0xFF, 2, false, kClear, 0x00, kZero},
                    AluCase{"NandF0Of3C", 0xF0, 0x3C, 2, false, kBoth, 0xCF, kCarry},
                    AluCase{"ShiftLeft81", 0x81, 0x00, 3, false, kClear, 0x02, kCarry},
                    AluCase{"ShiftRight81", 0x81, 0x00, 3, true, kClear, 0x40, kCarry},
                    AluCase{"ShiftLeft80ToZero", 0x80, 0xFF, 3, false, kClear, 0x00, kBoth},
                    AluCase{"ShiftRight01ToZero", 0x01, 0xFF, 3, true, kClear, 0x00, kBoth},
                    AluCase{"ShiftLeftIgnoresData", 0x21, 0xFF, 3, false, kCarry, 0x42, kClear},
                    AluCase{"ShiftRightEvenClearsCarry", 0x42, 0x00, 3, true, kCarry, 0x21, kClear},
                    AluCase{"Code4PassesAccKeepsFlags", 0xA5, 0x11, 4, false, kBoth, 0xA5, kBoth},
                    AluCase{"Code5ZeroResultKeepsZeroOff", 0x00, 0x00, 5, false, kClear, 0x00,
                            kClear},
                    AluCase{"Code6", 0x3C, 0xFF, 6, true, kCarry, 0x3C, kCarry},
                    AluCase{"Code7", 0xFF, 0x01, 7, false, kZero, 0xFF, kZero}),
    [](const testing::TestParamInfo<AluCase> &info) { return std::string(info.param.name); });

TEST(SetsFlags, OnlyTheFourAluCodes)
{
    for (int op = 0; op < 8; ++op)
        EXPECT_EQ(setsFlags(op), op < 4) << op;
}

// A trainer with accumulator a, data d and operation code op set through its switches.
static AluTrainer withSwitches(unsigned a, unsigned d, int op)
{
    AluTrainer t;
    for (int bit = 0; bit < 8; ++bit) {
        t.setAccBit(bit, (a >> bit) & 1);
        t.setDataBit(bit, (d >> bit) & 1);
    }
    for (int bit = 0; bit < 3; ++bit)
        t.setOpBit(bit, (op >> bit) & 1);
    return t;
}

TEST(AluTrainer, SwitchesBuildTheOperandsAndCode)
{
    AluTrainer t = withSwitches(0xA5, 0x3C, 5);
    EXPECT_EQ(t.Accval(), 0xA5);
    EXPECT_EQ(t.Dataval(), 0x3C);
    EXPECT_EQ(t.Opsel(), 5);
    t.setAccBit(7, false);
    t.setOpBit(2, false);
    EXPECT_EQ(t.Accval(), 0x25);
    EXPECT_EQ(t.Opsel(), 1);
    // No computation until the clock.
    EXPECT_EQ(t.Resval(), 0);
}

TEST(AluTrainer, RepeatedClocksGiveTheSameResult)
{
    AluTrainer t = withSwitches(0x90, 0x80, 0);
    t.clock();
    EXPECT_EQ(t.Resval(), 0x10);
    EXPECT_TRUE(t.Cflag());
    t.clock();
    EXPECT_EQ(t.Resval(), 0x10);
    EXPECT_EQ(t.Accval(), 0x90);
    EXPECT_TRUE(t.carryLamp());
    EXPECT_FALSE(t.zeroLamp());
}

TEST(AluTrainer, CodeOneXXShowsTheFlagsOfThePreviousClock)
{
    AluTrainer t = withSwitches(0xFF, 0x01, 0);
    t.clock(); // carry and zero set
    t.setOpBit(2, true);
    t.clock();
    EXPECT_EQ(t.Opsel(), 4);
    EXPECT_EQ(t.Resval(), 0xFF);
    EXPECT_TRUE(t.carryLamp());
    EXPECT_TRUE(t.zeroLamp());
}

TEST(AluTrainer, ResetPutsOutTheZeroLampButKeepsTheFlag)
{
    AluTrainer t = withSwitches(0xFF, 0x02, 0);
    t.toggleFreerun();
    t.clock(); // 01H, carry
    t.setShiftright(true);
    t.reset();
    EXPECT_EQ(t.Accval(), 0);
    EXPECT_EQ(t.Dataval(), 0);
    EXPECT_EQ(t.Opsel(), 0);
    EXPECT_FALSE(t.Shiftright());
    EXPECT_EQ(t.Resval(), 0);
    EXPECT_FALSE(t.Cflag());
    EXPECT_FALSE(t.carryLamp());
    EXPECT_TRUE(t.Zflag());
    EXPECT_FALSE(t.zeroLamp());
    EXPECT_TRUE(t.Freerun());
    // A clock with a 1XX code shows the zero flag the reset's own clock set.
    t.setOpBit(2, true);
    t.clock();
    EXPECT_TRUE(t.zeroLamp());
    EXPECT_FALSE(t.carryLamp());
}
