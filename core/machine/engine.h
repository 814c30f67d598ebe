#pragma once

#include "common/translate.h"

#include "core/machine/display.h"
#include "core/machine/machine.h"

#include <string_view>

namespace zanto {

inline constexpr std::string_view kPcLimitMessage =
    QT_TRANSLATE_NOOP("Simulator", "PCの値がメモリ領域を越えました．");
inline constexpr std::string_view kStopTrace = "[強制停止]";

// Why a phase paused. At Pulse the display has just been redrawn and the caller gives one clock
// pulse (lamp on, wait, lamp off, wait); at Message the caller shows kPcLimitMessage. Either way
// the caller then calls resume(). Done: the phase is over.
enum class Pause { Pulse, Message, Done };

// Runs the machine one phase (a fetch or an execute) at a time, as a resumable sequence of
// display steps, so that a window can wait on its event loop between two steps and the engine
// needs no event loop of its own. Only one phase is ever in progress.
class Engine {
public:
    Engine(MachineState &state, Memory &mem, Display &display);

    // Runphase: starts the next phase and runs it up to its first pause. A halted machine does
    // nothing and returns Done. Must not be called while a phase is in progress.
    Pause runphase();
    // Continues the phase in progress up to its next pause.
    Pause resume();
    bool inPhase() const { return m_stage != Stage::Idle; }
    // Drops the phase in progress where it stands; nothing of it runs later.
    void abandon() { m_stage = Stage::Idle; }

    MachineState &state() { return m_state; }
    Memory &memory() { return m_mem; }

private:
    enum class Stage {
        Idle,
        FetchAfterStep1,   // Lineblink(1) pulsed
        FetchAfterRefresh, // PC-increment redraw pulsed
        FetchAfterMessage, // PC limit message closed (or not needed)
        AluAfterStep2,
        StAfterStep5,
        ExecAfterLastStep,
    };

    Pause startFetch();
    Pause startExec();
    Pause lineblink(int k, Stage next);

    MachineState &m_state;
    Memory &m_mem;
    Display &m_display;
    Stage m_stage = Stage::Idle;
};

} // namespace zanto

namespace zanto {

// A phase run straight through, without clock waits, as the headless runner and tests do.
struct PhaseSummary {
    bool ran = false; // false when the machine was halted
    int pulses = 0;
    bool pcWrapped = false; // the program-counter limit message came up
};
PhaseSummary runWholePhase(Engine &engine);

} // namespace zanto
