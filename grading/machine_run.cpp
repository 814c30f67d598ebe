#include "grading/machine_run.h"

#include "common/porttext.h"
#include "devices/pad/pad_model.h"
#include "devices/plant/plant_model.h"
#include "simulator/machine/engine.h"
#include "simulator/machine/instructions.h"
#include "simulator/run/history.h"
#include "simulator/run/input_feed.h"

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

RunResult runMachine(const RunSetup &setup, Display &display, const std::function<void()> &onPcWrap)
{
    RunResult result;
    result.mem = setup.mem;
    MachineState &state = result.state;
    state.inport = setup.input;
    Engine engine(state, result.mem, display);

    const bool devices = setup.plant || setup.pad;
    long long durationMs = 0;
    if (setup.plant)
        durationMs = setup.plant->steps * kPlantTickMs;
    else if (setup.pad)
        durationMs = setup.pad->durationMs;

    PlantModel plant;
    if (setup.plant) {
        plant.Ta = setup.plant->ambient;
        plant.T = setup.plant->start;
        plant.external = true;
        result.plant.reserve(static_cast<std::size_t>(setup.plant->steps));
    }
    // The clipboard text between the simulator and the device: empty at first, as the main
    // window leaves it when it opens.
    std::string clipboard;
    std::uint8_t padDisplay = 0;
    InputFeed inputs(devices ? std::vector<std::uint8_t>{} : setup.inputs);
    History history(static_cast<std::size_t>(setup.back));
    const bool watched = setup.watch.stop || setup.watch.steps;
    long long published = 0; // steps added to the watch's count
    auto publish = [&](long long steps) {
        if (setup.watch.steps)
            setup.watch.steps->fetch_add(steps - published, std::memory_order_relaxed);
        published = steps;
    };

    for (long long nowMs = 0, steps = 0;; nowMs += kPhaseMs, ++steps) {
        if (durationMs > 0 ? nowMs >= durationMs
                           : state.halted || result.phases >= setup.maxPhases) {
            result.end = durationMs > 0 ? RunEnd::Time
                         : state.halted ? RunEnd::Halt
                                        : RunEnd::Limit;
            break;
        }
        if (watched && steps % kWatchSteps == 0) {
            publish(steps);
            if (setup.watch.stop && setup.watch.stop->load(std::memory_order_relaxed)) {
                result.stopped = true;
                break;
            }
        }

        // At one moment the device answers first, then the simulator's port tick reads its
        // byte, then the phase runs: a program sees the sensor from its very first phase.
        if (devices && nowMs % kPortTickMs == 0) {
            if (setup.pad && nowMs % kPadTickMs == 0) {
                const PadExchange exchange =
                    padExchange(clipboard, heldKey(setup.pad->keys, nowMs));
                clipboard = exchange.text;
                padDisplay = exchange.displayByte;
            }
            if (setup.plant && nowMs % kPlantTickMs == 0) {
                if (const auto reply = plant.exchange(clipboard))
                    clipboard = *reply;
                plant.step();
                result.plant.push_back(
                    {static_cast<double>(nowMs + kPlantTickMs) / 1000.0, plant.T, plant.heater});
            }
            const PortBytes bytes = readPortText(clipboard);
            state.inport = bytes.input;
            clipboard = portText({bytes.input, state.outport});
        }

        if (state.halted)
            continue;
        // Not before the first phase: a run may start at a breakpoint.
        if (result.phases > 0 && fetchesFromBreakpoint(state, setup.breaks)) {
            result.end = RunEnd::Break;
            result.breakAddress = state.pc;
            break;
        }
        const bool output = storesToOutport(state);
        if (const auto value = inputs.next(state))
            state.inport = *value;
        if (setup.back > 0)
            history.record(state, result.mem);
        const PhaseSummary phase = runWholePhase(engine);
        ++result.phases;
        if (phase.pcWrapped) {
            ++result.pcWraps;
            if (onPcWrap)
                onPcWrap();
        }
        if (output) {
            ++result.outputCount;
            if (result.outputs.size() < setup.keptOutputs)
                result.outputs.push_back(state.outport);
        }
    }

    if (watched && !result.stopped)
        publish(runSteps(setup));

    while (result.steppedBack < setup.back && !history.empty()) {
        const PhaseRecord phase = history.stepBack(state, result.mem);
        --result.phases;
        ++result.steppedBack;
        if (wrapsPc(phase.before))
            --result.pcWraps;
        if (storesToOutport(phase.before)) {
            --result.outputCount;
            if (result.outputs.size() > static_cast<std::size_t>(result.outputCount))
                result.outputs.pop_back();
        }
    }
    if (setup.pad)
        result.padDisplay = padDisplay;
    return result;
}

} // namespace zanto
