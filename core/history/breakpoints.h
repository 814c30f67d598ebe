#pragma once

#include "core/machine/machine.h"

#include <bitset>

namespace zanto {

// Addresses marked in the memory map window (or given to zanto-cli run --break). One set per
// process, kept beside Mem, since both main windows run on the same memory.
using Breakpoints = std::bitset<kMemoryWords>;

// An automatic run stops, before it starts the phase, when that phase would be a fetch from a
// marked address. Nothing runs from a halted machine, so it never stops there.
inline bool fetchesFromBreakpoint(const MachineState &state, const Breakpoints &marks)
{
    return state.fetchphase && !state.halted && marks.test(state.pc & 0x1F);
}

} // namespace zanto
