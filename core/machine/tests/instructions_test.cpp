#include "core/machine/instructions.h"

#include <gtest/gtest.h>

using namespace zanto;

namespace {

struct EffectCase {
    const char *name;
    std::uint8_t word;
    std::uint8_t acc;
    std::uint8_t m; // Mem[address of the word]
    bool carryBefore;
    bool zBefore;
    // Expected afterwards.
    std::uint8_t acc2;
    std::uint8_t alu2;
    bool carry2;
    bool z2;
    std::uint8_t pc2;
};

class InstructionEffect : public testing::TestWithParam<EffectCase> {};

} // namespace

TEST_P(InstructionEffect, ChangesRegistersAndFlagsAsTheInstructionSays)
{
    const EffectCase &c = GetParam();
    MachineState s;
    Memory mem{};
    s.ir = c.word;
    decode(s);
    s.acc = c.acc;
    s.alu = 0x5A; // a marker: instructions that leave ALU alone must keep it
    s.carry = c.carryBefore;
    s.z = c.zBefore;
    s.pc = 3;
    s.inport = 0x77;
    mem[s.irAddress] = c.m;
    execute(s, mem);
    EXPECT_EQ(s.acc, c.acc2);
    EXPECT_EQ(s.alu, c.alu2);
    EXPECT_EQ(s.carry, c.carry2);
    EXPECT_EQ(s.z, c.z2);
    EXPECT_EQ(s.pc, c.pc2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InstructionEffect,
    testing::Values(
        //          name         word  acc   m     C0     Z0     acc2  alu2  C      Z      pc
        EffectCase{"AddWraps", 0x05, 0xFF, 0x01, false, false, 0x00, 0x00, true, true, 3},
        EffectCase{"AddPlain", 0x05, 0x7F, 0x01, true, true, 0x80, 0x80, false, false, 3},
        EffectCase{"SubBorrow", 0x25, 0x03, 0x05, false, false, 0xFE, 0xFE, true, false, 3},
        EffectCase{"SubEqual", 0x25, 0x42, 0x42, true, false, 0x00, 0x00, false, true, 3},
        EffectCase{"NandClearsCarry", 0x45, 0xFF, 0xFF, true, false, 0x00, 0x00, false, true,
                   3},
        EffectCase{"NandPlain", 0x45, 0x0F, 0x3C, false, true, 0xF3, 0xF3, false, false, 3},
        EffectCase{"ShiftRight", 0x7F, 0x01, 0x00, false, false, 0x00, 0x00, true, true, 3},
        EffectCase{"ShiftLeft", 0x60, 0x81, 0x00, false, true, 0x02, 0x02, true, false, 3},
        EffectCase{"Shift1EIsLeft", 0x7E, 0x40, 0x00, true, false, 0x80, 0x80, false, false, 3},
        // SHIFT never reads memory: the word at its address does not matter.
        EffectCase{"ShiftIgnoresMemory", 0x61, 0x03, 0xFF, false, false, 0x06, 0x06, false,
                   false, 3},
        EffectCase{"LdMemoryKeepsFlags", 0x85, 0x00, 0x99, true, true, 0x99, 0x5A, true, true,
                   3},
        EffectCase{"LdInport", 0x9E, 0x00, 0x11, false, false, 0x77, 0x5A, false, false, 3},
        EffectCase{"LdMem31NotOutport", 0x9F, 0x00, 0x00, false, false, 0x00, 0x5A, false,
                   false, 3},
        EffectCase{"StCopiesAccToAlu", 0xA5, 0x33, 0x00, true, false, 0x33, 0x33, true, false,
                   3},
        EffectCase{"JpcTaken", 0xC9, 0x00, 0x00, true, false, 0x00, 0x5A, true, false, 9},
        EffectCase{"JpcNotTaken", 0xC9, 0x00, 0x00, false, false, 0x00, 0x5A, false, false, 3},
        EffectCase{"JpnzTaken", 0xE9, 0x00, 0x00, false, false, 0x00, 0x5A, false, false, 9},
        EffectCase{"JpnzNotTaken", 0xE9, 0x00, 0x00, false, true, 0x00, 0x5A, false, true, 3},
        EffectCase{"JpnzTo1E", 0xFE, 0x00, 0x00, false, false, 0x00, 0x5A, false, false, 0x1E},
        // ADD 1EH adds Mem[30], not the input port.
        EffectCase{"Add1EReadsMemory", 0x1E, 0x01, 0x02, false, false, 0x03, 0x03, false, false,
                   3}),
    [](const testing::TestParamInfo<EffectCase> &info) { return info.param.name; });

TEST(Instructions, StoreGoesToOutportOnlyForAddress1F)
{
    MachineState s;
    Memory mem{};
    s.acc = 0xA5;
    s.ir = 0xBF; // ST 1FH
    decode(s);
    execute(s, mem);
    EXPECT_EQ(s.outport, 0xA5);
    EXPECT_EQ(mem[31], 0);

    s.ir = 0xBE; // ST 1EH writes Mem[30]
    decode(s);
    s.acc = 0x3C;
    execute(s, mem);
    EXPECT_EQ(mem[30], 0x3C);
    EXPECT_EQ(s.outport, 0xA5);
}

TEST(Instructions, DecodeAndStopWord)
{
    MachineState s;
    for (unsigned word = 0; word < 256; ++word) {
        s.ir = static_cast<std::uint8_t>(word);
        decode(s);
        EXPECT_EQ(s.irAddress, word & 0x1F);
        EXPECT_EQ(s.irOpcode, word >> 5);
        EXPECT_EQ(isStop(s), word == 0xFF) << word;
    }
}

TEST(Instructions, MnemonicText)
{
    const std::pair<std::uint8_t, const char *> cases[] = {
        {0x0A, "ADD &H0A"},  {0x65, "SHIFT &H05"}, {0xFF, "JPNZ &H1F"}, {0x00, "ADD &H00"},
        {0x1F, "ADD &H1F"},  {0xFE, "JPNZ &H1E"},  {0x3F, "SUB &H1F"},  {0x50, "NAND &H10"},
        {0x9E, "LD &H1E"},   {0xBF, "ST &H1F"},    {0xC0, "JPC &H00"},
    };
    for (auto [word, text] : cases) {
        MachineState s;
        s.ir = word;
        decode(s);
        EXPECT_EQ(mnemonicText(s), text);
    }
}

TEST(Instructions, ResetKeepsInportAndClearsTheRest)
{
    MachineState s;
    s.acc = s.alu = s.ir = s.pc = s.outport = 9;
    s.irAddress = 9;
    s.irOpcode = 3;
    s.inport = 0x42;
    s.carry = s.z = s.halted = true;
    s.fetchphase = false;
    resetMachine(s);
    EXPECT_EQ(s.inport, 0x42);
    EXPECT_EQ(s.acc | s.alu | s.ir | s.pc | s.outport | s.irAddress | s.irOpcode, 0);
    EXPECT_FALSE(s.carry || s.z || s.halted);
    EXPECT_TRUE(s.fetchphase);
}
