#pragma once

#include "devices/plant/plant_model.h"
#include "simulator/machine/engine.h"
#include "simulator/machine/machine.h"
#include "simulator/machine/program_store.h"
#include "simulator/run/history.h"
#include "web/core/panel_display.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zanto::web {

// The clock speeds of "クロックスピード": O_0 "最速", O_5 "0.5 秒", O_2 "2 秒", O_10 "10 秒".
inline constexpr int kClockSpeeds = 4;
inline constexpr int kClockWaitMs[kClockSpeeds] = {0, 500, 2000, 10000};

// The page's whole machine room in simulated time: the shared memory and comment, one main
// window's machine, engine, history and run control, its port tick, and the I/O pad and the oil
// plant, which trade the port text with it in memory. The page tells it how much real time
// has passed; it runs every timer that came due in that time, in the order the headless runner
// keeps at one moment (the devices answer, then the simulator's port tick, then Timer1's
// phase), so that a run in the page is the same as zanto-cli's. Actions of the student take
// effect at the present moment, before the timers due at it.
class Workbench {
public:
    // The desktop's timers: Timer1 5 ms, Timer2 10 ms, the pad's 10 ms and the plant's 200 ms.
    static constexpr long long kTimer1Ms = 5;
    static constexpr long long kPortTickMs = 10;
    static constexpr long long kPadTickMs = 10;
    static constexpr long long kPlantTickMs = 200;
    // A page that was held up longer (a hidden tab, a debugger) goes on from where it was, as a
    // window's timers do, instead of running the missed time at once.
    static constexpr long long kMostCatchUpMs = 250;

    Workbench();

    // Runs the timers due in the next ms milliseconds (at most kMostCatchUpMs of them).
    void advance(long long ms);
    // The same without the catch-up limit, for runs in simulated time.
    void simulate(long long ms);
    long long now() const { return m_now; }
    // Milliseconds until the next timer is due, -1 when none runs: at rest the page sleeps.
    long long untilNextEvent() const;

    // Run control, as the desktop's buttons, keys and menu items.
    bool stepmode() const { return m_stepmode; }
    void setStepmode(bool stepmode);
    void runphase();
    void Machreset();
    int clockSpeed() const { return m_clock; }
    // Ckperiod for speed 0..3, then Machreset, also for the speed already chosen.
    void setClockSpeed(int speed);
    bool phaseRunning() const { return m_running; }
    // Phases started since the page opened.
    long long phases() const { return m_phases; }
    void stepBack();
    bool canStepBack() const { return !m_history.empty(); }
    // The program-counter limit message is up; the phase goes on when it is closed.
    bool messagePending() const { return m_wait == Wait::Message; }
    void messageClosed();

    ProgramStore &store() { return m_store; }
    const ProgramStore &store() const { return m_store; }
    MachineState &machine() { return m_machine; }
    const MachineState &machine() const { return m_machine; }
    const PanelDisplay &panel() const { return m_panel; }
    const History &history() const { return m_history; }

    // A load, a new program: what the history holds no longer fits the memory.
    void programReplaced() { m_history.clear(); }
    void toggleBreakpoint(int address);
    void clearBreakpoints() { m_store.breakpoints.reset(); }

    // The input switches Check1_0..7 and "外部入出力" "許可する" / "許可しない".
    void setSwitch(int bit, bool on);
    std::uint8_t Swbits() const { return m_swbits; }
    void setExtio(bool on);
    bool extio() const { return m_extio; }
    // The port text the simulator and the devices trade, in place of the clipboard's.
    const std::string &portText() const { return m_portText; }

    // The I/O pad: shown or not, the key held (0 for none), "外部入出力停止".
    void showPad(bool shown);
    bool padShown() const { return m_padShown; }
    void setPadKey(std::uint8_t code);
    void setPadStopped(bool stopped) { m_padStopped = stopped; }
    std::uint8_t padKey() const { return m_padKey; }
    std::uint8_t padDisplay() const { return m_padDisplay; }
    // The port text as the pad last wrote it (its box "クリップボードの文字列").
    const std::string &padText() const { return m_padText; }

    // The oil plant: shown or not, "使用する" / "使用しない", its model.
    void showPlant(bool shown);
    bool plantShown() const { return m_plantShown; }
    void setPlantExternal(bool external);
    PlantModel &plant() { return m_plant; }
    const PlantModel &plant() const { return m_plant; }
    // A point of the temperature graph: step n at (x, y) of a picture of the given size, drawn
    // after each plant step; restart: the picture was cleared after it.
    struct GraphPoint {
        int n;
        double x, y;
        bool restart;
    };
    static constexpr int kGraphWidth = 500;
    static constexpr int kGraphHeight = 200;
    // The points drawn since the last call.
    std::vector<GraphPoint> takeGraphPoints();
    void clearGraph();

    // Counts every change of what the page shows, so that it paints only after one.
    std::uint64_t changes() const { return m_changes; }

private:
    enum class Wait { None, LampOn, LampOff, Message };

    void runInstant();
    void proceed(Pause pause);
    void finishPhase();
    void abandon();
    void wakeTimer1();
    void portTick();
    void padTick();
    void plantTick();
    void changed() { ++m_changes; }

    ProgramStore m_store;
    MachineState m_machine;
    PanelDisplay m_panel;
    Engine m_engine;
    History m_history;

    long long m_now = 0;
    bool m_inInstant = false; // timers of the present moment are being run

    bool m_stepmode = true;
    int m_clock = 1;
    bool m_running = false;
    long long m_phases = 0;
    Wait m_wait = Wait::None;
    long long m_waitUntil = 0;
    std::optional<long long> m_timer1;
    std::optional<long long> m_timer2;

    std::uint8_t m_swbits = 0;
    bool m_extio = false;
    std::string m_portText;

    bool m_padShown = false;
    bool m_padStopped = false;
    std::uint8_t m_padKey = 0;
    std::uint8_t m_padDisplay = 0;
    std::string m_padText = "0";
    std::optional<long long> m_padTimer;

    bool m_plantShown = false;
    PlantModel m_plant;
    std::optional<long long> m_plantTimer;
    std::vector<GraphPoint> m_graph;

    std::uint64_t m_changes = 0;
};

} // namespace zanto::web
