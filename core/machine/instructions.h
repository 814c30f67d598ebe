#pragma once

#include "core/machine/machine.h"

#include <string>
#include <string_view>

namespace zanto {

enum class Opcode : std::uint8_t { Add = 0, Sub = 1, Nand = 2, Shift = 3, Ld = 4, St = 5, Jpc = 6, Jpnz = 7 };

// IR_Address = IR AND 1FH, IR_Opcode = (IR AND E0H) / 32.
void decode(MachineState &state);

// The word FFH: recognised once fetched and decoded, never executed as a jump.
bool isStop(const MachineState &state);

// The ALU part of ADD, SUB, NAND and SHIFT: sets ALU and CARRY. Z and ACC follow in separate
// steps (setZeroFlag, aluToAcc) so that the engine can show each step.
void computeAlu(MachineState &state, const Memory &mem);
void setZeroFlag(MachineState &state);
void aluToAcc(MachineState &state);

// LD: ACC from Inport for address 1EH, from memory otherwise.
void load(MachineState &state, const Memory &mem);
// ST, first half: ALU = ACC.
void accToAlu(MachineState &state);
// ST, second half: ALU to Outport for address 1FH, to memory otherwise.
void store(MachineState &state, Memory &mem);
// JPC / JPNZ: true when the jump was taken.
bool jump(MachineState &state);

// Runs a whole instruction at once (the engine splits it into display steps).
void execute(MachineState &state, Memory &mem);

// "ADD &H0A", "SHIFT &H05", "JPNZ &H1F": the mnemonic of IR for the mnemonic box.
std::string_view mnemonicText(const MachineState &state);

} // namespace zanto
