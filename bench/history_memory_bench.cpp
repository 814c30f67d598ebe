// The memory of step back: the bytes the history holds per phase, and the peak resident memory
// a run of `zanto-cli run --back N` adds, against the bytes of the records themselves. Prints
// figures; not a test. Usage: history_memory_bench [PHASES] (10000000 by default).
#include "core/history/history.h"
#include "grading/machine_run.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

using namespace zanto;

namespace {

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    const long long phases = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    if (phases <= 0) {
        std::fprintf(stderr, "usage: history_memory_bench [PHASES]\n");
        return 2;
    }
    // A record: the machine before the phase and the word at its operand address; with a window,
    // what the window showed too.
    const double record = static_cast<double>(sizeof(MachineState) + 1);
    const double windowRecord = record + static_cast<double>(sizeof(ShownRecord));

    // A history as deep as the run, filled by the run: zanto-cli run --back.
    const long before = peakKilobytes();
    RunSetup setup;
    setup.mem[0] = 0x83; // LD 03H
    setup.mem[1] = 0xE0; // JPNZ 00H: for ever
    setup.mem[3] = 0x01;
    setup.maxPhases = phases;
    setup.back = phases;
    TraceOnlyDisplay display;
    const RunResult run = runMachine(setup, display);
    const double peak = static_cast<double>(peakKilobytes() - before) * 1024.0;
    std::printf("run --back %lld: %lld phases back, peak resident memory +%.1f MB, %.1f bytes a "
                "phase (a record: %.0f)\n",
                phases, run.steppedBack, peak / 1e6, peak / static_cast<double>(phases), record);

    // The histories themselves, filled to their depth: without a window and with one.
    for (bool window : {false, true}) {
        for (long long depth : {10'000LL, phases}) {
            History history(static_cast<std::size_t>(depth));
            MachineState state;
            Memory mem{};
            const ShownRecord shown;
            for (long long i = 0; i < depth; ++i) {
                state.pc = static_cast<std::uint8_t>(i & 0x1F);
                if (window)
                    history.record(state, mem, shown);
                else
                    history.record(state, mem);
            }
            const double perPhase =
                static_cast<double>(history.bytes()) / static_cast<double>(history.size());
            const double own = window ? windowRecord : record;
            std::printf("history of %lld phases%s: %.2f bytes a phase, %.1f %% over its records\n",
                        depth, window ? " with a window" : "", perPhase,
                        100.0 * (perPhase / own - 1.0));
        }
    }
    return 0;
}
