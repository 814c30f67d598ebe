// Grading in the simulator's exercise window: the phase rate of a run that another thread can
// follow and stop, against a run nobody watches. Prints figures; not a test.
#include "grading/grading.h"
#include "grading/machine_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace zanto;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// JPNZ 0 with ACC 0 falls through, so: LD 3 (ACC=1), JPNZ 0: a loop of two instructions for ever.
RunSetup endlessLoop(long long phases)
{
    RunSetup setup;
    setup.mem[0] = 0x83; // LD 03H
    setup.mem[1] = 0xE0; // JPNZ 00H
    setup.mem[3] = 0x01;
    setup.maxPhases = phases;
    return setup;
}

double phasesPerSecond(const RunSetup &setup)
{
    std::vector<double> rates;
    for (int r = 0; r < 7; ++r) {
        TraceOnlyDisplay display;
        const auto start = Clock::now();
        const RunResult run = runMachine(setup, display);
        rates.push_back(double(run.phases) / secondsSince(start));
    }
    std::sort(rates.begin(), rates.end());
    return rates[rates.size() / 2];
}

} // namespace

int main()
{
    constexpr long long kPhases = 20'000'000;
    const RunSetup plain = endlessLoop(kPhases);
    std::printf("endless loop, %lld phases, unwatched: %.1f M phases/s (median of 7)\n", kPhases,
                phasesPerSecond(plain) / 1e6);

    std::atomic<bool> stop{false};
    std::atomic<long long> steps{0};
    RunSetup watched = plain;
    watched.watch = {&stop, &steps};
    std::printf("endless loop, %lld phases, watched:   %.1f M phases/s (median of 7)\n", kPhases,
                phasesPerSecond(watched) / 1e6);

    // A run of 10^9 phases stopped from another thread after 50 ms: how long the stop takes to
    // end it, which is how long the exercise window's "中止" waits for the grading thread.
    std::vector<double> waits;
    for (int r = 0; r < 21; ++r) {
        RunSetup setup = endlessLoop(1'000'000'000);
        std::atomic<bool> stopNow{false};
        std::atomic<long long> count{0};
        setup.watch = {&stopNow, &count};
        Clock::time_point stoppedAt;
        RunResult run;
        std::thread worker([&] {
            TraceOnlyDisplay display;
            run = runMachine(setup, display);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stoppedAt = Clock::now();
        stopNow = true;
        worker.join();
        waits.push_back(secondsSince(stoppedAt));
        if (!run.stopped) {
            std::fprintf(stderr, "the run was not stopped\n");
            return 1;
        }
    }
    std::sort(waits.begin(), waits.end());
    std::printf("stop of a 10^9-phase run: %.3f ms median, %.3f ms at most (21 runs)\n",
                waits[waits.size() / 2] * 1000, waits.back() * 1000);

    // What a watch of a pad test works out before its first phase: the keys read over the most
    // phases it plays, for a poll that reads the pad every four phases and never stops.
    MachineCodeImage poll;
    poll.words = {0x9E, 0xE0, 0x00, 0x00}; // LD 1EH, JPNZ 00H
    ExerciseTest padTest;
    padTest.pad = PadSetup{{{500, 0x85, 100}}, 0};
    constexpr long long kPlayed = 200'000; // TestWatch::kMostPlayed
    std::vector<double> times;
    std::size_t reads = 0;
    for (int r = 0; r < 7; ++r) {
        const auto start = Clock::now();
        reads = padKeysRead(poll, padTest, 1'000'000'000, kPlayed).size();
        times.push_back(secondsSince(start));
    }
    std::sort(times.begin(), times.end());
    std::printf("pad keys read over %lld phases (%zu reads): %.1f ms (median of 7)\n", kPlayed,
                reads, times[times.size() / 2] * 1000);
    return 0;
}
