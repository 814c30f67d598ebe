#include "core/workbench/run_counts.h"

#include "common/translate.h"

namespace zanto {

void RunCounts::count(const MachineState &before, int by)
{
    phases += by;
    if (before.fetchphase)
        return;
    instructions += by;
    byOpcode[static_cast<std::size_t>(before.irOpcode & 7)] += by;
}

std::string runCountsText(const RunCounts &counts, bool twoLines)
{
    const char *pattern = twoLines ? QT_TRANSLATE_NOOP("Simulator", "フェーズ %1\n命令 %2")
                                   : QT_TRANSLATE_NOOP("Simulator", "フェーズ %1　命令 %2");
    return fill(translate("Simulator", pattern),
                {std::to_string(counts.phases), std::to_string(counts.instructions)});
}

} // namespace zanto
