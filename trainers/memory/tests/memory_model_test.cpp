#include "trainers/memory/memory_model.h"

#include "common/tests/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zanto::memory;

TEST(MemoryTrainer, OpensInWriteModeWithEveryWordZero)
{
    const MemoryTrainer m;
    EXPECT_FALSE(m.readmode());
    EXPECT_EQ(m.selrow(), 0);
    EXPECT_FALSE(m.decoderLit());
    EXPECT_EQ(m.litPath(), LitPath::None);
    EXPECT_EQ(m.addressText(), "0");
    EXPECT_EQ(m.dataText(), "0");
    EXPECT_EQ(m.cellText(0), "0");
    for (int r = 1; r < kRows; ++r) {
        EXPECT_EQ(m.cellText(r), " 0") << "row " << r;
        EXPECT_EQ(m.lamps(r), 0u);
    }
}

TEST(RowTable, EveryRowAddressAndNoOther)
{
    for (int r = 0; r < kRows; ++r)
        EXPECT_EQ(rowOf(kRowTable[r].address), r);
    for (unsigned a : {0x07u, 0x10u, 0x1Bu, 0x1Eu, 0x1Fu, 0x100u, 0x11Cu})
        EXPECT_FALSE(rowOf(a).has_value()) << a;
}

// A cell text and the low byte its lamps show.
struct LampCase {
    const char *text;
    unsigned lamps;
};
class CellLampsTest : public testing::TestWithParam<LampCase> {};

TEST_P(CellLampsTest, LampsShowTheLowByteOfTheHexReading)
{
    MemoryTrainer m;
    m.setCellText(4, GetParam().text);
    EXPECT_EQ(m.cellText(4), GetParam().text);
    EXPECT_EQ(m.lamps(4), GetParam().lamps);
}

INSTANTIATE_TEST_SUITE_P(Texts, CellLampsTest,
                         testing::Values(LampCase{"A5", 0xA5}, LampCase{"ff", 0xFF},
                                         LampCase{"1FF", 0xFF}, LampCase{"100", 0x00},
                                         LampCase{" 3 C", 0x3C}, LampCase{"7g", 0x07},
                                         LampCase{"zz", 0x00}, LampCase{"", 0x00},
                                         LampCase{"FFFFFFFFFFFF", 0xFF},
                                         LampCase{"100000000", 0x00},
                                         LampCase{"12345678AB", 0xAB}),
                         zanto::test::CaseText<&LampCase::text>());

// Write mode: an address typed or chosen, a data text, one clock.
struct WriteCase {
    const char *name;
    std::function<void(MemoryTrainer &)> address;
    const char *data;
    int row; // -1: nothing written
};
class WriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, ClockCopiesTheDataTextIntoTheAddressedRow)
{
    const WriteCase &c = GetParam();
    MemoryTrainer m;
    m.pressAddress(2);
    m.setDataText("11");
    m.clock(); // row 2 selected and written first
    c.address(m);
    m.setDataText(c.data);
    m.clock();
    EXPECT_EQ(m.litPath(), LitPath::Write);
    EXPECT_TRUE(m.decoderLit());
    if (c.row < 0) {
        // Nothing written; the decoder line stays on the row selected before.
        EXPECT_EQ(m.selrow(), 2);
        EXPECT_EQ(m.cellText(2), "11");
        for (int r = 0; r < kRows; ++r) {
            if (r != 2) {
                EXPECT_EQ(m.lamps(r), 0u);
            }
        }
    } else {
        EXPECT_EQ(m.selrow(), c.row);
        EXPECT_EQ(m.cellText(c.row), c.data);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WriteTest,
    testing::Values(
        WriteCase{"Button1D", [](MemoryTrainer &m) { m.pressAddress(8); }, "A5", 8},
        WriteCase{"LowerCaseKept", [](MemoryTrainer &m) { m.pressAddress(0); }, "ff", 0},
        WriteCase{"TypedLowerCase1c", [](MemoryTrainer &m) { m.setAddressText("1c"); }, "5", 7},
        WriteCase{"Typed7NoRow", [](MemoryTrainer &m) { m.setAddressText("7"); }, "A5", -1},
        WriteCase{"Port1FNoRow", [](MemoryTrainer &m) { m.setAddressText("1F"); }, "A5", -1},
        WriteCase{"NoDigitsNoRow", [](MemoryTrainer &m) { m.setAddressText("x"); }, "A5", -1},
        WriteCase{"EmptyNoRow", [](MemoryTrainer &m) { m.setAddressText(" "); }, "A5", -1},
        WriteCase{"BlanksSkipped", [](MemoryTrainer &m) { m.setAddressText(" 1 d"); }, "A5", 8},
        WriteCase{"Above255NoRow", [](MemoryTrainer &m) { m.setAddressText("103"); }, "A5", -1}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

TEST(MemoryTrainer, WriteOf1DLightsItsLampsFromTheLeft)
{
    MemoryTrainer m;
    m.pressAddress(8);
    m.setDataText("A5");
    m.clock();
    EXPECT_EQ(m.cellText(8), "A5");
    EXPECT_EQ(m.lamps(8), 0xA5u);
    EXPECT_EQ(m.selrow(), 8);
    EXPECT_TRUE(m.decoderLit());
}

TEST(MemoryTrainer, WriteModeChangesOfTheBoxesDoNotRead)
{
    MemoryTrainer m;
    m.setCellText(3, "42");
    m.pressAddress(3);
    EXPECT_EQ(m.dataText(), "0");
    EXPECT_FALSE(m.decoderLit());
    EXPECT_EQ(m.litPath(), LitPath::None);
}

TEST(MemoryTrainer, ReadButtonReadsAtOnceAndAddressChangesReadWithoutAClock)
{
    MemoryTrainer m;
    m.setCellText(3, "3c");
    m.setCellText(5, "xyz");
    m.pressAddress(3);
    m.selectRead();
    EXPECT_TRUE(m.readmode());
    EXPECT_EQ(m.dataText(), "3c");
    EXPECT_EQ(m.selrow(), 3);
    EXPECT_EQ(m.litPath(), LitPath::Read);
    m.pressAddress(5);
    EXPECT_EQ(m.dataText(), "xyz");
    EXPECT_EQ(m.selrow(), 5);
    // Typing an address without a row reads nothing.
    m.setAddressText("10");
    EXPECT_EQ(m.dataText(), "xyz");
    EXPECT_EQ(m.selrow(), 5);
}

TEST(MemoryTrainer, ReadModeDataChangeReadsBackTheCell)
{
    MemoryTrainer m;
    m.setCellText(1, "77");
    m.pressAddress(1);
    m.selectRead();
    // A change of the data box by the program reads the addressed cell again.
    m.setDataText("12");
    EXPECT_EQ(m.dataText(), "77");
    EXPECT_EQ(m.cellText(1), "77");
}

TEST(MemoryTrainer, WriteButtonAfterAReadPutsEveryLineOut)
{
    MemoryTrainer m;
    m.pressAddress(4);
    m.selectRead();
    ASSERT_TRUE(m.decoderLit());
    m.selectWrite();
    EXPECT_FALSE(m.readmode());
    EXPECT_FALSE(m.decoderLit());
    EXPECT_EQ(m.litPath(), LitPath::None);
    EXPECT_EQ(m.selrow(), 4);
}

TEST(MemoryTrainer, ResetInWriteModeClearsCellsAndLines)
{
    MemoryTrainer m;
    m.pressAddress(5);
    m.setDataText("A5");
    m.clock();
    m.reset();
    EXPECT_FALSE(m.readmode());
    EXPECT_FALSE(m.decoderLit());
    EXPECT_EQ(m.litPath(), LitPath::None);
    EXPECT_EQ(m.selrow(), 0);
    EXPECT_EQ(m.addressText(), "0");
    EXPECT_EQ(m.dataText(), "0");
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(m.cellText(r), "0") << "row " << r;
        EXPECT_EQ(m.lamps(r), 0u);
    }
}

TEST(MemoryTrainer, ResetInReadModeLeavesTheOldCell00TextInTheDataBox)
{
    MemoryTrainer m;
    m.setCellText(0, "5A");
    m.setCellText(3, "33");
    m.pressAddress(3);
    m.selectRead();
    ASSERT_EQ(m.dataText(), "33");
    m.reset();
    EXPECT_TRUE(m.readmode());
    EXPECT_EQ(m.dataText(), "5A");
    EXPECT_EQ(m.addressText(), "0");
    EXPECT_EQ(m.cellText(0), "0");
    EXPECT_EQ(m.selrow(), 0);
    EXPECT_FALSE(m.decoderLit());
    EXPECT_EQ(m.litPath(), LitPath::None);
}

TEST(MemoryTrainer, ReadClockWithoutARowLightsTheReadPathOnly)
{
    MemoryTrainer m;
    m.setCellText(6, "66");
    m.pressAddress(6);
    m.selectRead();
    m.setAddressText("1E"); // a port address: no row, nothing read
    m.clock();
    EXPECT_EQ(m.litPath(), LitPath::Read);
    EXPECT_EQ(m.selrow(), 6);
    EXPECT_TRUE(m.decoderLit());
    EXPECT_EQ(m.dataText(), "66");
}
