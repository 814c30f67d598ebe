// Phases per second of the engine with a display that draws nothing, without and with the
// history record that the run control takes before each phase, and the memory of a full history.
#include "core/history/history.h"
#include "core/machine/engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace zanto;

namespace {

class NullDisplay : public Display {
public:
    void setTrace(std::string_view text) override { m_length = text.size(); }
    std::string trace() const override { return {}; }
    void mnemshow(std::string_view) override {}
    void lightPath(Path) override {}
    void darkenPath(Path) override {}
    void darkenPaths() override {}
    void regrefresh() override {}
    void lightStopLamp() override {}

private:
    std::size_t m_length = 0;
};

// A mix of every instruction class, running for ever: ADD, SUB, NAND, SHIFT, LD, ST, JPC, JPNZ.
Memory mixedProgram()
{
    Memory mem{};
    const std::uint8_t words[] = {0x81, 0x18, 0x39, 0x5A, 0x61, 0xBB, 0x9E, 0xBF,
                                  0xCA, 0x7F, 0xEC, 0x00, 0xE0};
    for (std::size_t i = 0; i < sizeof words; ++i)
        mem[i] = words[i];
    mem[0x18] = 3;
    mem[0x19] = 1;
    mem[0x1A] = 0x0F;
    return mem;
}

void phasesMixedProgram(benchmark::State &bench)
{
    Memory mem = mixedProgram();
    MachineState state;
    NullDisplay display;
    Engine engine(state, mem, display);
    for (auto _ : bench) {
        for (Pause p = engine.runphase(); p != Pause::Done; p = engine.resume())
            benchmark::DoNotOptimize(p);
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["phases/s"] = benchmark::Counter(static_cast<double>(bench.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(phasesMixedProgram);

// Thirty ADD words: every thirtieth fetch wraps PC with the message pause.
void phasesWrappingAdds(benchmark::State &bench)
{
    Memory mem{};
    MachineState state;
    NullDisplay display;
    Engine engine(state, mem, display);
    for (auto _ : bench) {
        for (Pause p = engine.runphase(); p != Pause::Done; p = engine.resume())
            benchmark::DoNotOptimize(p);
    }
    bench.counters["phases/s"] = benchmark::Counter(static_cast<double>(bench.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(phasesWrappingAdds);

// The mixed program again, each phase recorded first as the run control records it, with a
// window's record of what it shows.
void phasesMixedProgramWithHistory(benchmark::State &bench)
{
    Memory mem = mixedProgram();
    MachineState state;
    NullDisplay display;
    Engine engine(state, mem, display);
    History history;
    ShownRecord shown;
    shown.trace = 3;
    shown.mnemonic = 17;
    for (auto _ : bench) {
        history.record(state, mem, shown);
        for (Pause p = engine.runphase(); p != Pause::Done; p = engine.resume())
            benchmark::DoNotOptimize(p);
    }
    benchmark::DoNotOptimize(history.size());
    bench.counters["phases/s"] = benchmark::Counter(static_cast<double>(bench.iterations()),
                                                    benchmark::Counter::kIsRate);
    bench.counters["history bytes"] = static_cast<double>(history.bytes());
}
BENCHMARK(phasesMixedProgramWithHistory);

void phasesWrappingAddsWithHistory(benchmark::State &bench)
{
    Memory mem{};
    MachineState state;
    NullDisplay display;
    Engine engine(state, mem, display);
    History history;
    for (auto _ : bench) {
        history.record(state, mem);
        for (Pause p = engine.runphase(); p != Pause::Done; p = engine.resume())
            benchmark::DoNotOptimize(p);
    }
    benchmark::DoNotOptimize(history.size());
    bench.counters["phases/s"] = benchmark::Counter(static_cast<double>(bench.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(phasesWrappingAddsWithHistory);

// The cost of the record alone is a few per cent of a phase, less than the drift of a machine
// shared with other work between two benchmark runs. So blocks of phases without and with the
// record alternate within one run, and the fastest block of each kind is compared.
template <bool withShown> void historyRecordCost(benchmark::State &bench)
{
    constexpr int kBlock = 2000;
    Memory mem = mixedProgram();
    MachineState state;
    NullDisplay display;
    Engine engine(state, mem, display);
    History history;
    ShownRecord shown;
    shown.trace = 3;
    using Clock = std::chrono::steady_clock;
    double bestWithout = 1e9, bestWith = 1e9;
    auto block = [&](bool record) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            if (record) {
                if constexpr (withShown)
                    history.record(state, mem, shown);
                else
                    history.record(state, mem);
            }
            for (Pause p = engine.runphase(); p != Pause::Done; p = engine.resume())
                benchmark::DoNotOptimize(p);
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBlock;
    };
    for (auto _ : bench) {
        bestWithout = std::min(bestWithout, block(false));
        bestWith = std::min(bestWith, block(true));
    }
    benchmark::DoNotOptimize(history.size());
    bench.counters["ns/phase"] = bestWithout;
    bench.counters["ns/phase recorded"] = bestWith;
    bench.counters["extra %"] = 100.0 * (bestWith / bestWithout - 1);
}
BENCHMARK(historyRecordCost<false>)->Name("historyRecordCost/machine");
BENCHMARK(historyRecordCost<true>)->Name("historyRecordCost/withWindowRecord");

// The bytes a history of 10,000 phases holds: the records and the vectors around them, without
// a window (zanto-cli) and with a window's record of what it shows.
template <bool withShown> void historyOfTenThousandPhases(benchmark::State &bench)
{
    Memory mem{};
    MachineState state;
    const ShownRecord shown;
    for (auto _ : bench) {
        History history;
        for (int i = 0; i < 10000; ++i) {
            state.pc = static_cast<std::uint8_t>(i % kProgramWords);
            if constexpr (withShown)
                history.record(state, mem, shown);
            else
                history.record(state, mem);
        }
        benchmark::DoNotOptimize(history.size());
        bench.counters["bytes"] = static_cast<double>(history.bytes() + sizeof history);
        bench.counters["records kept"] = static_cast<double>(history.capacity());
    }
}
BENCHMARK(historyOfTenThousandPhases<false>)->Name("historyOfTenThousandPhases/machine");
BENCHMARK(historyOfTenThousandPhases<true>)->Name("historyOfTenThousandPhases/withWindowRecord");

} // namespace

BENCHMARK_MAIN();
