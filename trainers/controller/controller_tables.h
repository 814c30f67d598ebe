#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The fixed wiring of the microprogrammed controller: which decoder output fires for a state,
// an opcode and the flags, and which control signals each microcode ROM row drives.
namespace zanto::controller {

inline constexpr int kStates = 4;
inline constexpr int kDecoderOutputs = 13; // Command2_0..Command2_12; Command2_13 is the stop
inline constexpr int kStopOutput = 13;
inline constexpr int kRomRows = 9;        // microcode addresses 00H..08H
inline constexpr int kSignals = 9;        // Label4_0..Label4_8 with their wires Line3_0..8
inline constexpr int kNextStateLabel = 9; // Label4_9 "次の状態"

enum Opcode : int { Add, Sub, Nand, Shift, Load, Store, Jpc, Jpnz };

enum class FlagCondition { Any, CarrySet, CarryClear, ZeroSet, ZeroClear };

struct DecoderRow {
    int output;               // index of Command2
    std::string_view caption; // the microcode address it selects, "01H"
    int state;                // current state S0..S3
    std::uint8_t opcodes;     // bit k set: opcode k matches
    FlagCondition flag;
    int address; // microcode address 0..8
    int nextState;
};

// In the order the rows are drawn, top to bottom.
std::span<const DecoderRow> decoderTable();

// The row that fires, nullptr when none does (a state the controller never reaches with that
// opcode).
const DecoderRow *decoderRow(int state, int opcode, bool carry, bool zero);

// Bit k set: ROM row drives signal k (Label4_k, Line3_k).
std::uint16_t romSignals(int address);

// Captions of Label4_0..Label4_9.
std::string_view signalCaption(int index);

} // namespace zanto::controller
