#pragma once

#include "core/machine/machine.h"

#include <bitset>
#include <string>

namespace zanto {

// What the simulator holds once per process and every window shares: the memory and the
// program comment (line 1 of a machine-code file). Registers belong to each main window.
struct ProgramStore {
    Memory Mem{};
    std::string Progcomment;
    // Breakpoints: the addresses marked in the memory map window, before whose fetch an
    // automatic run stops. They stay through resets and loads and are not saved in a file.
    std::bitset<kMemoryWords> breakpoints;

    // Mem[0..29] to 0, as each main window does when it is created; Mem[30], Mem[31] stay.
    void clearProgramArea()
    {
        for (int i = 0; i < kProgramWords; ++i)
            Mem[i] = 0;
    }
};

} // namespace zanto
