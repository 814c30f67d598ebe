#include "grading/machine_run.h"

#include "core/history/input_feed.h"
#include "core/machine/instructions.h"
#include "core/machine/program_store.h"
#include "core/workbench/workbench.h"

#include <algorithm>
#include <string>

namespace zanto {

namespace {

// The key byte the pad sends at a moment: the key pressed last among those still held.
std::uint8_t heldKey(const std::vector<PadKey> &keys, long long atMs)
{
    std::uint8_t code = 0;
    long long pressedAt = -1;
    for (const PadKey &key : keys)
        if (key.atMs <= atMs && atMs < key.atMs + key.holdMs && key.atMs >= pressedAt) {
            code = key.code;
            pressedAt = key.atMs;
        }
    return code;
}

// What a phase from this state does besides the state itself: a value to the output port, and
// the PC wrap of a fetch from 1DH or beyond.
bool storesToOutport(const MachineState &s)
{
    return !s.fetchphase && s.irOpcode == static_cast<int>(Opcode::St) &&
           s.irAddress == kOutputPortAddress;
}
bool wrapsPc(const MachineState &s)
{
    return s.fetchphase && s.pc + 1 >= kProgramWords;
}

} // namespace

long long runSteps(const RunSetup &setup)
{
    long long durationMs = 0;
    if (setup.plant)
        durationMs = setup.plant->steps * kPlantTickMs;
    else if (setup.pad)
        durationMs = setup.pad->durationMs;
    return durationMs > 0 ? (durationMs + kPhaseMs - 1) / kPhaseMs : setup.maxPhases;
}

namespace {

// What a run hears of its workbench: the outputs, the program-counter wraps, the plant's steps
// and a breakpoint stop.
class RunListener : public WorkbenchListener {
public:
    RunListener(const RunSetup &setup, RunResult &result, const Workbench &bench, const Memory &mem,
                const std::function<void()> &onPcWrap)
        : m_setup(setup), m_result(result), m_bench(bench), m_mem(mem), m_onPcWrap(onPcWrap)
    {
    }

    void phaseStarting(const MachineState &before) override
    {
        m_output = storesToOutport(before);
        if (before.fetchphase)
            m_result.readAddresses |= 1U << (before.pc & 31);
        else if (before.irOpcode <= static_cast<int>(Opcode::Ld))
            m_result.readAddresses |= 1U << (before.irAddress & 31);
        else if (before.irOpcode == static_cast<int>(Opcode::St))
            m_result.writtenAddresses |= 1U << (before.irAddress & 31);
        m_storeTo = !before.fetchphase && before.irOpcode == static_cast<int>(Opcode::St)
                        ? std::optional<std::uint8_t>(before.irAddress & 31)
                        : std::nullopt;
        if (readsInputPort(before) && m_result.inputReads.size() < m_setup.keptInputReads)
            m_result.inputReads.push_back(before.inport);
    }
    void phaseEnded() override
    {
        ++m_result.phases;
        if (m_storeTo && m_result.stores.size() < m_setup.keptStores)
            m_result.stores.push_back(
                {m_result.phases - 1, *m_storeTo,
                 *m_storeTo == kOutputPortAddress ? m_bench.machine().outport : m_mem[*m_storeTo]});
        if (!m_output)
            return;
        ++m_result.outputCount;
        if (m_result.outputs.size() < m_setup.keptOutputs) {
            m_result.outputs.push_back(m_bench.machine().outport);
            m_result.outputPhases.push_back(m_result.phases - 1);
        }
    }
    void pcLimitMessage() override
    {
        ++m_result.pcWraps;
        if (m_onPcWrap)
            m_onPcWrap();
    }
    void plantStepped() override
    {
        const PlantModel &plant = m_bench.plant();
        m_result.plant.push_back({static_cast<double>(m_bench.now() + kPlantTickMs) / 1000.0,
                                  plant.T, plant.heater});
    }
    void stoppedAtBreakpoint(int address) override { m_break = address; }

    std::optional<int> breakAddress() const { return m_break; }

private:
    const RunSetup &m_setup;
    RunResult &m_result;
    const Workbench &m_bench;
    const Memory &m_mem;
    const std::function<void()> &m_onPcWrap;
    bool m_output = false;
    std::optional<std::uint8_t> m_storeTo;
    std::optional<int> m_break;
};

} // namespace

RunResult runMachine(const RunSetup &setup, Display &display, const std::function<void()> &onPcWrap)
{
    RunResult result;
    ProgramStore store;
    store.Mem = setup.mem;
    store.breakpoints = setup.breaks;
    Workbench bench(store, display);
    RunListener listener(setup, result, bench, store.Mem, onPcWrap);
    bench.setListener(&listener);
    bench.setMessagesPause(false);
    bench.setKeepGraph(false);
    bench.setClockWaitMs(0);
    bench.setHistoryDepth(static_cast<std::size_t>(std::max<long long>(setup.back, 0)));

    const bool devices = setup.plant || setup.pad;
    long long durationMs = 0;
    if (setup.plant)
        durationMs = setup.plant->steps * kPlantTickMs;
    else if (setup.pad)
        durationMs = setup.pad->durationMs;
    if (devices) {
        // The port text between the simulator and the device is empty at first, as the main
        // window leaves the clipboard when it opens.
        bench.setExtio(true);
    } else {
        // Without a device the input port holds the value given: the switches set to it.
        for (int bit = 0; bit < 8; ++bit)
            bench.setSwitch(bit, (setup.input >> bit) & 1U);
        bench.setInputFeed(InputFeed(setup.inputs));
    }
    if (setup.plant) {
        PlantModel &plant = bench.plant();
        plant.Ta = setup.plant->ambient;
        plant.T = setup.plant->start;
        plant.external = true;
        result.plant.reserve(static_cast<std::size_t>(setup.plant->steps));
        bench.showPlant(true);
    }
    if (setup.pad)
        bench.showPad(true);
    bench.setStepmode(false);

    const bool watched = setup.watch.stop || setup.watch.steps || setup.watch.poll;
    long long published = 0; // steps added to the watch's count
    long long nextWatch = 0;
    auto publish = [&](long long steps) {
        if (setup.watch.steps)
            setup.watch.steps->fetch_add(steps - published, std::memory_order_relaxed);
        published = steps;
    };

    for (;;) {
        const long long until = bench.untilNextEvent();
        const long long next = until < 0 ? -1 : bench.now() + until;
        // A breakpoint stop ends the run before the next phase, unless the phase limit or the
        // devices' time would have ended it there first.
        if (const auto address = listener.breakAddress();
            address && (durationMs > 0 ? bench.now() + kPhaseMs < durationMs
                                       : result.phases < setup.maxPhases)) {
            result.end = RunEnd::Break;
            result.breakAddress = static_cast<std::uint8_t>(*address);
            break;
        }
        if (durationMs > 0 ? next < 0 || next >= durationMs
                           : bench.machine().halted || result.phases >= setup.maxPhases ||
                                 next < 0) {
            result.end = durationMs > 0           ? RunEnd::Time
                         : bench.machine().halted ? RunEnd::Halt
                                                  : RunEnd::Limit;
            break;
        }
        if (watched && next / kPhaseMs >= nextWatch) {
            publish(next / kPhaseMs);
            nextWatch += kWatchSteps;
            if (setup.watch.poll)
                setup.watch.poll();
            if (setup.watch.stop && setup.watch.stop->load(std::memory_order_relaxed)) {
                result.stopped = true;
                break;
            }
        }
        if (setup.pad)
            bench.setPadKey(heldKey(setup.pad->keys, next));
        bench.runNextMoment(next + 1);
    }

    if (watched && !result.stopped)
        publish(runSteps(setup));

    while (result.steppedBack < setup.back && bench.canStepBack()) {
        const MachineState before = bench.history().last().before;
        bench.stepBack();
        --result.phases;
        ++result.steppedBack;
        if (wrapsPc(before))
            --result.pcWraps;
        if (!result.stores.empty() && result.stores.back().phase >= result.phases)
            result.stores.pop_back();
        if (storesToOutport(before)) {
            --result.outputCount;
            if (result.outputs.size() > static_cast<std::size_t>(result.outputCount)) {
                result.outputs.pop_back();
                result.outputPhases.pop_back();
            }
        }
    }
    result.state = bench.machine();
    result.mem = store.Mem;
    result.counts = bench.counts();
    if (setup.pad)
        result.padDisplay = bench.padDisplay();
    return result;
}

} // namespace zanto
