#include "core/workbench/run_counts.h"

namespace zanto {

void RunCounts::count(const MachineState &before, int by)
{
    phases += by;
    if (before.fetchphase)
        return;
    instructions += by;
    byOpcode[static_cast<std::size_t>(before.irOpcode & 7)] += by;
}

std::string runCountsText(const RunCounts &counts)
{
    return "フェーズ " + std::to_string(counts.phases) + "　命令 " +
           std::to_string(counts.instructions);
}

} // namespace zanto
