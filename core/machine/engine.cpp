#include "core/machine/engine.h"

#include "common/translate.h"

#include "core/machine/instructions.h"

#include <string>

namespace zanto {

namespace {
// The lines of the traces that the catalogue holds; the faces show each trace line by line in
// the chosen language (translateLines).
[[maybe_unused]] constexpr const char *kTraceLines[] = {
    QT_TRANSLATE_NOOP("Trace", "[フェッチサイクル]"), QT_TRANSLATE_NOOP("Trace", "命令判別 "),
    QT_TRANSLATE_NOOP("Trace", "[ADD命令実行]"),      QT_TRANSLATE_NOOP("Trace", "[SUB命令実行]"),
    QT_TRANSLATE_NOOP("Trace", "[NAND命令実行]"),     QT_TRANSLATE_NOOP("Trace", "[SHIFT命令実行]"),
    QT_TRANSLATE_NOOP("Trace", "[LD命令実行]"),       QT_TRANSLATE_NOOP("Trace", "[ST命令実行]"),
    QT_TRANSLATE_NOOP("Trace", "[JPC命令実行]"),      QT_TRANSLATE_NOOP("Trace", "[JPNZ命令実行]"),
    QT_TRANSLATE_NOOP("Trace", "  何もしない"),       QT_TRANSLATE_NOOP("Trace", "[強制停止]"),
};

constexpr std::string_view kFetchTrace = "[フェッチサイクル]\r\nIR <- M(PC)\r\n命令判別 \r\nPC <- PC + 1 \r\n";
constexpr std::string_view kAddTrace = "[ADD命令実行]\r\nALU <- ACC+M(IR_Address)\r\nACC <- ALU \r\n";
constexpr std::string_view kSubTrace = "[SUB命令実行]\r\nALU <- ACC-M(IR_Address)\r\nACC <- ALU \r\n";
constexpr std::string_view kNandTrace =
    "[NAND命令実行]\r\nALU <- \r\n  ACC NAND M(IR_Address)\r\nACC <- ALU \r\n";
constexpr std::string_view kShiftTrace = "[SHIFT命令実行]\r\n";
constexpr std::string_view kShiftRight = " ACC <- ACC RIGHT SHIFT\r\n";
constexpr std::string_view kShiftLeft = " ACC <- ACC LEFT SHIFT\r\n";
constexpr std::string_view kLdTrace = "[LD命令実行]\r\nACC <- M(IR_Address)\r\n";
constexpr std::string_view kStTrace = "[ST命令実行]\r\nALU <- ACC\r\nM(IR_Address) <- ALU\r\n";
constexpr std::string_view kJpcTrace =
    "[JPC命令実行]\r\nCARRY = 1 :\r\n  PC <- IR_Address\r\nCARRY = 0 :\r\n  何もしない\r\n";
constexpr std::string_view kJpnzTrace =
    "[JPNZ命令実行]\r\nZ = 0 :\r\n  PC <- IR_Address\r\nZ = 1 :\r\n  何もしない\r\n";
} // namespace

Engine::Engine(MachineState &state, Memory &mem, Display &display)
    : m_state(state), m_mem(mem), m_display(display)
{
}

Pause Engine::runphase()
{
    if (m_state.halted)
        return Pause::Done;
    return m_state.fetchphase ? startFetch() : startExec();
}

// Lineblink(k), first half: light group k and redraw; the pulse follows, then resume() turns
// the lines black again.
Pause Engine::lineblink(int k, Stage next)
{
    for (Path path : lineGroup(k))
        m_display.lightPath(path);
    m_display.regrefresh();
    m_stage = next;
    return Pause::Pulse;
}

Pause Engine::startFetch()
{
    m_display.setTrace(kFetchTrace);
    m_state.ir = m_mem[m_state.pc];
    decode(m_state);
    m_display.mnemshow(mnemonicText(m_state));
    return lineblink(1, Stage::FetchAfterStep1);
}

Pause Engine::startExec()
{
    MachineState &s = m_state;
    switch (static_cast<Opcode>(s.irOpcode)) {
    case Opcode::Add:
    case Opcode::Sub:
    case Opcode::Nand:
    case Opcode::Shift:
        if (s.irOpcode == static_cast<int>(Opcode::Shift)) {
            // Built in two writes: the heading, then the direction appended to what the box holds.
            m_display.setTrace(kShiftTrace);
            std::string text = m_display.trace();
            text += s.irAddress == 0x1F ? kShiftRight : kShiftLeft;
            m_display.setTrace(text);
        } else {
            static constexpr std::string_view traces[] = {kAddTrace, kSubTrace, kNandTrace};
            m_display.setTrace(traces[s.irOpcode]);
        }
        computeAlu(s, m_mem);
        setZeroFlag(s);
        return lineblink(2, Stage::AluAfterStep2);
    case Opcode::Ld:
        m_display.setTrace(kLdTrace);
        load(s, m_mem);
        if (s.irAddress == kInputPortAddress) {
            m_display.lightPath(Path::InputPortToDataBus);
            m_display.lightPath(Path::DecoderToIoPort);
        } else {
            m_display.lightPath(Path::MemoryToDataBus);
            m_display.lightPath(Path::DecoderToMemory);
        }
        return lineblink(4, Stage::ExecAfterLastStep);
    case Opcode::St:
        m_display.setTrace(kStTrace);
        accToAlu(s);
        return lineblink(5, Stage::StAfterStep5);
    case Opcode::Jpc:
    case Opcode::Jpnz:
        m_display.setTrace(s.irOpcode == static_cast<int>(Opcode::Jpc) ? kJpcTrace : kJpnzTrace);
        if (jump(s))
            m_display.lightPath(Path::IrAddressToPc);
        return lineblink(7, Stage::ExecAfterLastStep);
    }
    return Pause::Done;
}

Pause Engine::resume()
{
    MachineState &s = m_state;
    switch (m_stage) {
    case Stage::Idle:
        return Pause::Done;

    case Stage::FetchAfterStep1:
        m_display.darkenPaths();
        if (isStop(s)) {
            m_display.setTrace(kStopTrace);
            s.halted = true;
            m_display.lightStopLamp();
        }
        // The PC-increment redraw still shows the old PC.
        m_display.lightPath(Path::PcIncrement);
        m_display.regrefresh();
        m_stage = Stage::FetchAfterRefresh;
        return Pause::Pulse;

    case Stage::FetchAfterRefresh:
        s.pc = static_cast<std::uint8_t>(s.pc + 1);
        m_stage = Stage::FetchAfterMessage;
        if (s.pc >= kProgramWords) {
            s.pc = 0;
            return Pause::Message;
        }
        [[fallthrough]];
    case Stage::FetchAfterMessage:
        m_display.darkenPath(Path::PcIncrement);
        s.fetchphase = false;
        m_stage = Stage::Idle;
        return Pause::Done;

    case Stage::AluAfterStep2:
        m_display.darkenPaths();
        aluToAcc(s);
        return lineblink(3, Stage::ExecAfterLastStep);

    case Stage::StAfterStep5:
        m_display.darkenPaths();
        store(s, m_mem);
        if (s.irAddress == kOutputPortAddress) {
            m_display.lightPath(Path::DataBusToOutputPort);
            m_display.lightPath(Path::DecoderToIoPort);
        } else {
            m_display.lightPath(Path::DataBusToMemory);
            m_display.lightPath(Path::DecoderToMemory);
        }
        return lineblink(6, Stage::ExecAfterLastStep);

    case Stage::ExecAfterLastStep:
        m_display.darkenPaths();
        s.fetchphase = true;
        m_stage = Stage::Idle;
        return Pause::Done;
    }
    return Pause::Done;
}

} // namespace zanto

namespace zanto {

PhaseSummary runWholePhase(Engine &engine)
{
    PhaseSummary summary;
    summary.ran = !engine.state().halted;
    for (Pause pause = engine.runphase(); pause != Pause::Done; pause = engine.resume()) {
        if (pause == Pause::Pulse)
            ++summary.pulses;
        else
            summary.pcWrapped = true;
    }
    return summary;
}

} // namespace zanto
