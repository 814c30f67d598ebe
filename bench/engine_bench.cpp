// Phases per second of the engine with a display that draws nothing.
#include "simulator/machine/engine.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
