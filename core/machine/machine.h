#pragma once

#include <array>
#include <cstdint>

namespace zanto {

// Addresses 00H-1DH hold program and data; 1EH and 1FH are the port addresses, whose values live
// in Inport and Outport. Mem[30] and Mem[31] still exist and are reached by every access to those
// addresses other than LD 1EH and ST 1FH.
inline constexpr int kMemoryWords = 32;
inline constexpr std::uint8_t kInputPortAddress = 0x1E;
inline constexpr std::uint8_t kOutputPortAddress = 0x1F;
inline constexpr std::uint8_t kStopWord = 0xFF;
inline constexpr int kProgramWords = 30; // PC wraps to 0 when it reaches 1EH

using Memory = std::array<std::uint8_t, kMemoryWords>;

// Registers and flags of one machine; each main window holds its own set, Mem is shared.
struct MachineState {
    std::uint8_t acc = 0;
    std::uint8_t alu = 0;
    std::uint8_t ir = 0;
    std::uint8_t irAddress = 0; // 0..31
    std::uint8_t irOpcode = 0;  // 0..7
    std::uint8_t pc = 0;        // 0..31
    std::uint8_t inport = 0;
    std::uint8_t outport = 0;
    bool carry = false;
    bool z = false;
    bool fetchphase = true;
    bool halted = false;
};

// Registers 0, flags clear, next phase a fetch; Inport and memory are left alone.
void resetMachine(MachineState &state);

} // namespace zanto
