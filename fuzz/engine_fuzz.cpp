// The phase engine on arbitrary memory, registers and input: a stream of port values that change
// between and inside phases, and resets that cut a phase short where the run controller would.
// After every phase PC is inside the program area (00H-1DH) unless the phase was a jump taken to
// a port address; memory changes only by a store, at the stored address, to ACC; the output port
// only by ST 1FH; a phase ends within a bounded number of pauses; the phase-by-phase run agrees
// with the instruction run whole; a stopped machine does nothing.

#include "core/machine/engine.h"
#include "core/machine/instructions.h"
#include "core/machine/trace_only_display.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>

using namespace zanto;

namespace {

// No phase needs more pauses than this: an execute has at most three display steps, a fetch two
// and the program-counter message.
constexpr int kMaxPausesPerPhase = 4;
constexpr int kMaxPhases = 2000;
// Phases run on after the input is used up, so that a short input still runs its program.
constexpr int kTailPhases = 64;

bool sameRegisters(const MachineState &a, const MachineState &b)
{
    return a.acc == b.acc && a.alu == b.alu && a.ir == b.ir && a.irAddress == b.irAddress &&
           a.irOpcode == b.irOpcode && a.pc == b.pc && a.inport == b.inport &&
           a.outport == b.outport && a.carry == b.carry && a.z == b.z &&
           a.fetchphase == b.fetchphase && a.halted == b.halted;
}

// Memory after the phase of `before`: a store to a memory address writes ACC there, and nothing
// else ever changes a word.
Memory expectedMemory(const MachineState &before, const Memory &mem, bool storeDone)
{
    Memory expected = mem;
    const bool store = !before.fetchphase && before.irOpcode == static_cast<int>(Opcode::St);
    if (store && storeDone && before.irAddress != kOutputPortAddress)
        expected[before.irAddress] = before.acc;
    return expected;
}

// Bytes taken in order from the front, zero once the input is used up: a seed is the memory
// image of a program followed by the registers and the stream of port values.
class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::size_t remaining() const { return m_size - m_at; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    Memory mem{};
    for (auto &word : mem)
        word = input.byte();

    // Any state a machine can be in between two phases; all zero is the state after a reset.
    MachineState state;
    state.acc = input.byte();
    state.alu = input.byte();
    state.inport = input.byte();
    state.outport = input.byte();
    const std::uint8_t flags = input.byte();
    state.carry = flags & 1;
    state.z = flags & 2;
    state.fetchphase = !(flags & 4);
    if (state.fetchphase) {
        // A jump may have left PC at a port address.
        state.pc = input.byte() % kMemoryWords;
    } else {
        // Just after a fetch: PC advanced within the program area, IR decoded, never the stop.
        state.pc = input.byte() % kProgramWords;
        state.ir = input.byte() % kStopWord;
        decode(state);
    }

    TraceOnlyDisplay display;
    Engine engine(state, mem, display);

    int tail = 0;
    for (int phase = 0; phase < kMaxPhases && tail < kTailPhases; ++phase) {
        const bool fromInput = input.remaining() >= 2;
        if (!fromInput)
            ++tail;
        // The port tick between two phases, and its value for the ticks inside the phase.
        const std::uint8_t inport = fromInput ? input.byte() : state.inport;
        const std::uint8_t control = fromInput ? input.byte() : 0;
        // Bit 7: a reset (speed change, external I/O, "リセット") at the pause in bits 0-1.
        const bool reset = control & 0x80;
        const int resetAt = control & 0x03;
        const bool tickInside = control & 0x40;

        state.inport = inport;
        const MachineState before = state;
        const Memory memBefore = mem;

        int pauses = 0;
        int pcMessages = 0;
        bool abandoned = false;
        bool storeDone = false;
        for (Pause pause = engine.runphase(); pause != Pause::Done; pause = engine.resume()) {
            FUZZ_CHECK(engine.inPhase(), "a pause leaves the phase in progress");
            FUZZ_CHECK(++pauses <= kMaxPausesPerPhase, "a phase ends within a few pauses");
            if (pause == Pause::Message)
                ++pcMessages;
            // The store takes place on the way to the ST's last display step.
            storeDone =
                storeDone || (!before.fetchphase &&
                              before.irOpcode == static_cast<int>(Opcode::St) && pauses == 2);
            if (tickInside)
                state.inport = static_cast<std::uint8_t>(inport ^ pauses);
            if (reset && pauses - 1 == resetAt) {
                engine.abandon();
                resetMachine(state);
                abandoned = true;
                break;
            }
        }
        FUZZ_CHECK(!engine.inPhase(), "no phase is left in progress");
        FUZZ_CHECK(mem == expectedMemory(before, memBefore, storeDone),
                   "memory changes only by a store, at the stored address, to ACC");

        if (abandoned) {
            FUZZ_CHECK(state.pc == 0 && state.fetchphase && !state.halted,
                       "a reset starts again from a fetch at 00H");
            continue;
        }
        if (before.halted) {
            FUZZ_CHECK(pauses == 0 && sameRegisters(state, before),
                       "a stopped machine does nothing");
            continue;
        }

        const bool jumpTaken =
            !before.fetchphase &&
            ((before.irOpcode == static_cast<int>(Opcode::Jpc) && before.carry) ||
             (before.irOpcode == static_cast<int>(Opcode::Jpnz) && !before.z));
        FUZZ_CHECK(state.pc < kProgramWords || (jumpTaken && before.irAddress >= kProgramWords),
                   "PC stays in 00H-1DH, apart from a jump taken to 1EH or 1FH");

        if (before.fetchphase) {
            const int next = before.pc + 1;
            FUZZ_CHECK(state.ir == memBefore[before.pc], "the fetch reads the word at PC");
            FUZZ_CHECK(state.pc == (next >= kProgramWords ? 0 : next),
                       "the fetch advances PC, back to 00H at the end of the program area");
            FUZZ_CHECK(pcMessages == (next >= kProgramWords ? 1 : 0),
                       "the PC message comes exactly with the wrap");
            FUZZ_CHECK(state.halted == (state.ir == kStopWord), "FFH and only FFH stops");
            FUZZ_CHECK(!state.fetchphase, "an execute follows a fetch");
            FUZZ_CHECK(state.acc == before.acc && state.outport == before.outport &&
                           state.carry == before.carry && state.z == before.z,
                       "a fetch changes no register but IR and PC");
            continue;
        }

        // The execute run in display steps ends where the instruction run whole ends.
        MachineState whole = before;
        Memory wholeMem = memBefore;
        execute(whole, wholeMem);
        whole.fetchphase = true;
        whole.inport = state.inport;
        FUZZ_CHECK(sameRegisters(state, whole), "an execute ends as the whole instruction does");
        FUZZ_CHECK(pcMessages == 0, "an execute shows no PC message");
        const bool storeToPort = before.irOpcode == static_cast<int>(Opcode::St) &&
                                 before.irAddress == kOutputPortAddress;
        FUZZ_CHECK(state.outport == (storeToPort ? before.acc : before.outport),
                   "the output port changes only by ST 1FH, to ACC");
        FUZZ_CHECK(state.pc == (jumpTaken ? before.irAddress : before.pc),
                   "an execute moves PC only by a jump taken, to its address");
    }
    return 0;
}
