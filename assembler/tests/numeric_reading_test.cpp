#include "assembler/numeric_reading.h"
#include "assembler/translator.h"
#include "common/tests/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto {
namespace {

struct NumberCase {
    std::string text;
    long long value;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" -> " << c.value;
}

class NumericReading : public testing::TestWithParam<NumberCase> {};

TEST_P(NumericReading, ReadsTheValue)
{
    EXPECT_EQ(readNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, NumericReading,
    testing::Values(NumberCase{"5", 5}, NumberCase{"31", 31}, NumberCase{"200", 200},
                    NumberCase{"007", 7}, NumberCase{"1FH", 1}, NumberCase{"5 ; five", 5},
                    NumberCase{"1 0", 10}, NumberCase{"\t 1\t2 ", 12}, NumberCase{"\f1\f0", 10}, NumberCase{"1E2", 1},
                    NumberCase{"1.2.3", 1}, NumberCase{"-5", -5}, NumberCase{"- 5", -5},
                    NumberCase{"+7", 7}, NumberCase{"-", 0}, NumberCase{"--5", 0},
                    NumberCase{"LOOP", 0}, NumberCase{"", 0}, NumberCase{"0x1F", 0},
                    NumberCase{"99999999999999999999999", kNumberLimit},
                    NumberCase{"-99999999999999999999999", -kNumberLimit}),
    test::CaseText<&NumberCase::text>());

// Halves go to the even neighbour; anything above a half goes up, below a half goes down.
INSTANTIATE_TEST_SUITE_P(
    Fractions, NumericReading,
    testing::Values(NumberCase{"0.5", 0}, NumberCase{"1.5", 2}, NumberCase{"2.5", 2},
                    NumberCase{"3.5", 4}, NumberCase{"254.5", 254}, NumberCase{"255.5", 256},
                    NumberCase{"2.50", 2}, NumberCase{"2.5000000000000000000001", 3},
                    NumberCase{"2.4999999999999999999999", 2}, NumberCase{"2.51", 3},
                    NumberCase{"2.49", 2}, NumberCase{"7.", 7}, NumberCase{".6", 1},
                    NumberCase{".5", 0}, NumberCase{"1.6E3", 2}, NumberCase{"-2.5", -2},
                    NumberCase{"-3.5", -4}, NumberCase{"-2.6", -3}, NumberCase{"2 . 5 1", 3}),
    test::CaseText<&NumberCase::text>());

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, NumericReading,
    testing::Values(NumberCase{"&H1F", 31}, NumberCase{"&h1f", 31}, NumberCase{"&HFF", 255},
                    NumberCase{"& H 1 F", 31}, NumberCase{"&H0A", 10}, NumberCase{"&H1FH", 31},
                    NumberCase{"&H1F.9", 31}, NumberCase{"&H", 0}, NumberCase{"&", 0},
                    NumberCase{"&O17", 0}, NumberCase{"&17", 0}, NumberCase{"&H-5", 0},
                    NumberCase{"&HFFFFFFFFFFFFFFFFFFFFFFFF", kNumberLimit}),
    test::CaseText<&NumberCase::text>());

struct OperandCase {
    std::string text;
    Operand::Kind kind;
    long long value;
};

void PrintTo(const OperandCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class OperandReading : public testing::TestWithParam<OperandCase> {};

TEST_P(OperandReading, TellsNumbersFromLabels)
{
    const Operand operand = Operandread(GetParam().text);
    EXPECT_EQ(operand.kind, GetParam().kind);
    EXPECT_EQ(operand.value, GetParam().value);
    if (GetParam().kind == Operand::Kind::Reference)
        EXPECT_EQ(operand.reference, GetParam().text);
    else
        EXPECT_EQ(operand.reference, "");
}

using K = Operand::Kind;
INSTANTIATE_TEST_SUITE_P(
    Operands, OperandReading,
    testing::Values(OperandCase{"", K::None, 0}, OperandCase{"5", K::Number, 5},
                    OperandCase{"0", K::Number, 0}, OperandCase{"0LOOP", K::Number, 0},
                    OperandCase{"&", K::Number, 0}, OperandCase{"&LOOP", K::Number, 0},
                    OperandCase{"&H1F", K::Number, 31}, OperandCase{"5 ; five", K::Number, 5},
                    OperandCase{"-1", K::Number, -1}, OperandCase{"LOOP", K::Reference, 0},
                    OperandCase{"LOOP ; back", K::Reference, 0},
                    OperandCase{".5", K::Reference, 0}, OperandCase{"-0", K::Reference, 0},
                    OperandCase{"; note", K::Reference, 0}, OperandCase{".6", K::Number, 1}),
    test::CaseText<&OperandCase::text>());

} // namespace
} // namespace zanto
