#pragma once

#include "core/machine/machine.h"

#include <array>
#include <string>

namespace zanto {

// What a machine has run since its last reset: every phase begun, and the instructions among
// them (an execute phase, by operation code). The stop at FFH is a fetch: a phase, not an
// instruction.
struct RunCounts {
    long long phases = 0;
    long long instructions = 0;
    std::array<long long, 8> byOpcode{}; // ADD, SUB, NAND, SHIFT, LD, ST, JPC, JPNZ

    // The phase that starts from this state is counted, or (step back) uncounted.
    void count(const MachineState &before, int by = 1);
};

// The small counter of both main windows and the page: "フェーズ 57　命令 28", or the two
// counts on two lines where the counter stands in a narrow place.
std::string runCountsText(const RunCounts &counts, bool twoLines = false);

} // namespace zanto
