#pragma once

#include "core/history/breakpoints.h"
#include "core/machine/display.h"
#include "core/machine/machine.h"
#include "core/machine/trace_only_display.h"
#include "core/workbench/run_counts.h"
#include "core/workbench/workbench.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zanto {

// A run is the workbench of a main window at the fastest clock in simulated time: one phase per
// 5 ms (Timer1), the port exchange every 10 ms, the pad's every 10 ms, the plant's exchange and
// step every 200 ms.
inline constexpr long long kPhaseMs = kTimer1Ms;

struct PlantSetup {
    long long steps = 0; // plant steps to run, 200 ms each
    float ambient = 25.0f;
    float start = 25.0f;
};

struct PadKey {
    long long atMs = 0;
    std::uint8_t code = 0;
    long long holdMs = 0;
};

struct PadSetup {
    std::vector<PadKey> keys;
    long long durationMs = 0; // 0: until the machine stops or reaches the phase limit
};

// Lets another thread follow a long run and end it early: the run adds its steps of 5 ms to
// *steps as it goes, every kWatchSteps steps, and the rest of runSteps() when it ends, so that a
// grading's count reaches the sum of its runs' lengths; it looks at *stop as often and, once it is
// set, ends where it stands with RunResult::stopped.
struct RunWatch {
    const std::atomic<bool> *stop = nullptr;
    std::atomic<long long> *steps = nullptr;
    // Called at each watch point, after the count is published: where nothing else can run
    // meanwhile (the page's grading worker), the way to say how far it has come.
    std::function<void()> poll;
};
inline constexpr long long kWatchSteps = 1024;

struct RunSetup {
    Memory mem{};
    std::uint8_t input = 0;           // the input port, when no device drives it
    std::vector<std::uint8_t> inputs; // the n-th LD 1EH reads the n-th value, the last repeats
    long long maxPhases = 100000;     // ignored while a device with a duration runs
    std::optional<PlantSetup> plant;
    std::optional<PadSetup> pad;
    // The run stops before a fetch from a marked address, except before its first phase.
    Breakpoints breaks;
    // After the run the machine steps back this many phases (at most to the start) through the
    // history the simulator uses.
    long long back = 0;
    // Values of the output port kept in RunResult::outputs, the first ones; a program that stores
    // in a loop for a billion phases would otherwise hold every one. All are counted.
    std::size_t keptOutputs = SIZE_MAX;
    // Stores kept in RunResult::stores, the first ones (none by default).
    std::size_t keptStores = 0;
    // Values of the input port that the first executes of LD 1EH read, kept in
    // RunResult::inputReads: what a device sent the program, to be fed to the same program again.
    std::size_t keptInputReads = 0;
    RunWatch watch;
};

// One ST: to memory or, at 1FH, to the output port; the phase numbered from 0.
struct StoreEvent {
    long long phase = 0;
    std::uint8_t address = 0;
    std::uint8_t value = 0;
    bool operator==(const StoreEvent &) const = default;
};

// The most steps of 5 ms a run of this setup lasts: its devices' duration, else maxPhases.
long long runSteps(const RunSetup &setup);

// How a run ended: at the stop word, at the phase limit, before a fetch from a breakpoint, or
// when the devices' time was up.
enum class RunEnd { Halt, Limit, Break, Time };

// One plant step: the time after it, the temperature it reached, the heater byte it ran with.
struct PlantSample {
    double timeS = 0;
    float T = 0;
    std::uint8_t heater = 0;
};

struct RunResult {
    MachineState state;
    Memory mem{};
    long long phases = 0;
    long long pcWraps = 0;
    std::vector<std::uint8_t> outputs; // the ST 1FH values, in order: the first keptOutputs
    std::vector<long long> outputPhases; // the phase of each kept value, from 0
    long long outputCount = 0;         // every ST 1FH, kept or not
    std::vector<PlantSample> plant;
    std::optional<std::uint8_t> padDisplay; // the byte on the pad's digits at the end
    std::vector<std::uint8_t> inputReads;   // Inport at each LD 1EH: the first keptInputReads
    RunEnd end = RunEnd::Limit;
    std::uint8_t breakAddress = 0; // with RunEnd::Break
    // Phases stepped back; phases, pcWraps, outputs, state and mem then stand after the phases
    // left. The devices' series, the pad's digits and the input reads are the whole run's.
    long long steppedBack = 0;
    bool stopped = false; // ended early by RunWatch::stop
    RunCounts counts;     // the workbench's own counter, as the main windows show it
    // Bit a: the run fetched from address a or read it as an operand (ADD, SUB, NAND, SHIFT, LD).
    std::uint32_t readAddresses = 0;
    std::uint32_t writtenAddresses = 0; // bit a: a ST to address a
    std::vector<StoreEvent> stores;     // the first keptStores
};

// Runs a program on a fresh machine with the devices of the setup in simulated time. Without a
// device the machine runs until it stops at FFH or reaches maxPhases; with the plant (or a pad
// given a duration) the whole duration runs, the devices going on after the machine has stopped.
// The display sees every phase; onPcWrap is called at each program-counter limit message.
RunResult runMachine(const RunSetup &setup, Display &display,
                     const std::function<void()> &onPcWrap = {});

} // namespace zanto
