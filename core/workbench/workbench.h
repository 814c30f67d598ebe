#pragma once

#include "core/history/breakpoints.h"
#include "core/history/history.h"
#include "core/history/input_feed.h"
#include "core/machine/engine.h"
#include "core/machine/machine.h"
#include "core/machine/program_store.h"
#include "core/panel/panel.h"
#include "core/workbench/run_counts.h"
#include "core/workbench/timers.h"
#include "devices/plant/plant_model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zanto {

// At the fastest clock no display step stays on the screen: a face wakes for pictures, at most
// once in this time, some 24 pictures a second as in a film, and the phases due meanwhile run in
// one go. Not a multiple of Timer1's 5 ms: a loop of 8 phases (or 4, or 2) would otherwise show
// the same phase in every picture and seem to stand still.
inline constexpr long long kPictureMs = 42;

// The clock speeds of "クロックスピード": O_0 "最速", O_5 "0.5 秒", O_2 "2 秒", O_10 "10 秒".
inline constexpr int kClockSpeeds = 4;
inline constexpr long long kClockWaitMs[kClockSpeeds] = {0, 500, 2000, 10000};

// What a face hears of the workbench, as it happens.
class WorkbenchListener {
public:
    virtual ~WorkbenchListener() = default;
    // Just before a phase runs from the state given (after the input feed has set Inport).
    virtual void phaseStarting(const MachineState &before) { (void)before; }
    virtual void phaseStarted() {}
    // Each clock pulse, as the clock lamp is lit: the display shows one display step.
    virtual void clockPulse() {}
    // Ckblink lit (true) or cleared the clock lamp.
    virtual void clockLamp(bool on) { (void)on; }
    // A phase in progress was dropped (a reset, a step back in automatic mode, abandon()).
    virtual void phaseAbandoned() {}
    virtual void phaseEnded() {}
    // The program-counter limit message is due: the face shows it and calls messageClosed().
    // Where messages do not pause (runs in simulated time), the phase goes on at once.
    virtual void pcLimitMessage() {}
    virtual void stepmodeChanged(bool stepmode) { (void)stepmode; }
    // The history became empty (false) or holds a phase again (true).
    virtual void historyChanged(bool canStepBack) { (void)canStepBack; }
    virtual void steppedBack() {}
    virtual void machineWasReset() {}
    // The input feed set Inport for the LD 1EH about to run.
    virtual void inportFed(std::uint8_t value) { (void)value; }
    // An automatic run switched to step mode before a fetch from a marked address.
    virtual void stoppedAtBreakpoint(int address) { (void)address; }
    // Inport changed by the port tick.
    virtual void inportChanged() {}
    virtual void plantStepped() {}
};

// A port the face supplies (the desktop's clipboard): at each port tick the workbench calls it,
// and the face trades the port text its own way, by the port rule (port_rule.h), writing Inport
// when the answer comes.
class PortLink {
public:
    virtual ~PortLink() = default;
    virtual void portTick() = 0;
};

// A main window's machine room, which owns time and the picture: the machine, its engine and
// panel, the history, the breakpoints, the input feed, run control (step and automatic mode,
// Timer1, the clock waits of Ckblink, the program-counter limit message as a pause), the port
// tick with the input switches, and the I/O pad and the oil plant trading the port text with it
// in memory. A face tells it how much time has passed; it runs every timer that came due in that
// time in one fixed order at one moment (the devices answer, then the port tick, then a waiting
// phase goes on or Timer1 starts the next one), so that a run is the same in a window, in the
// page and in the grader. Actions of the student take effect at the present moment, before the
// timers due at it.
class Workbench {
public:
    // With a memory and comment of its own, or shared with the other main window.
    explicit Workbench(PanelVariant variant = PanelVariant::Full);
    explicit Workbench(ProgramStore &store, PanelVariant variant = PanelVariant::Full);
    // Without a panel: the display given sees every phase (a run without a window).
    Workbench(ProgramStore &store, Display &display);
    Workbench(const Workbench &) = delete;
    Workbench &operator=(const Workbench &) = delete;

    void setListener(WorkbenchListener *listener) { m_listener = listener; }

    // ---- Time ----
    // Runs the timers due in the next ms milliseconds, from now up to but not including
    // now + ms: a face that wakes `until` milliseconds after untilNextWake() said so passes
    // until + 1 (or more) to run what was due. After a face was held up for longer
    // than kMostCatchUpMs (a machine asleep), the time beyond it is skipped.
    void advance(long long ms);
    static constexpr long long kMostCatchUpMs = 10 * 60 * 1000;
    long long now() const { return m_now; }
    // Milliseconds until the next timer is due, -1 when none runs: at rest a face sleeps.
    long long untilNextEvent() const;
    // When a face should wake next: when the next timer is due, except that at the fastest
    // clock, while no port the face supplies ticks, it wakes for pictures (kPictureMs since the
    // last advance) and not for each phase.
    long long untilNextWake() const;
    // Runs the timers of the next moment at which one is due, if it comes before `limit`
    // (absolute time); false when none does. For runs in simulated time.
    bool runNextMoment(long long limit);

    // ---- Run control, as the buttons, keys and menu items ----
    bool stepmode() const { return m_stepmode; }
    void setStepmode(bool stepmode);
    // Runphase: starts the next phase unless one is running (the request is dropped) or the
    // machine is halted.
    void runphase();
    void Machreset();
    long long clockWaitMs() const { return m_clockWaitMs; }
    // Ckperiod; a phase in progress waits the new time from its next pulse on.
    void setClockWaitMs(long long ms);
    // The speed items: the wait of speed 0..3, then Machreset, also for the speed already chosen.
    int clockSpeed() const;
    void setClockSpeed(int speed);
    // Whether each display step stays on the screen for a clock wait.
    bool stepsShown() const { return m_clockWaitMs > 0; }
    // True from the start of a phase until its end, also while it waits for the message.
    bool phaseRunning() const { return m_running; }
    // Timer1 runs phases at the fastest clock: nothing of a phase stays on the screen.
    bool flatOut() const { return !m_stepmode && m_clockWaitMs == 0; }
    long long phases() const { return m_phases; }
    // The phases and instructions run since the last reset; a step back takes its phase off.
    const RunCounts &counts() const { return m_counts; }
    // Drops the phase in progress at the step it is in; nothing of it runs later.
    void abandon();
    // For good: drops the phase in progress and stops every timer (the window is closing).
    void shutDown();
    // Counts phases started, so that a message's answer can tell whether its phase still runs.
    std::uint64_t phaseSerial() const { return m_phaseSerial; }
    bool messagePending() const { return m_wait == Wait::Message; }
    void messageClosed();
    // Runs in simulated time show no message: the phase goes on at once (after the listener
    // heard of it).
    void setMessagesPause(bool pause) { m_messagesPause = pause; }

    // ---- History and breakpoints ----
    const History &history() const { return *m_history; }
    // How many phases the history keeps; 0 keeps none (a run that never steps back).
    void setHistoryDepth(std::size_t depth);
    // "1 フェーズ戻る": the machine, the word an ST stored and the panel back as they were
    // before the last phase. In automatic mode it ends the run first, at once: a phase in
    // progress, also one waiting out its clock, is dropped and is the phase gone back over. In
    // step mode a phase in progress was asked for by the student and runs to its end; the
    // request is dropped then.
    void stepBack();
    bool canStepBack() const { return !m_history->empty() && !(m_running && m_stepmode); }
    // A reset, a load, a new memory, a speed or external I/O change and the switch between the
    // windows leave the history meaningless.
    void clearHistory();
    // Marks on words 00H-1DH and on the ports 1EH and 1FH, before whose fetch an automatic run
    // switches to step mode.
    void toggleBreakpoint(int address);
    void clearBreakpoints() { m_store->breakpoints.reset(); }
    // Input values given one LD 1EH at a time (a test being watched or graded).
    void setInputFeed(std::optional<InputFeed> feed) { m_feed = std::move(feed); }
    const InputFeed *inputFeed() const { return m_feed ? &*m_feed : nullptr; }

    // ---- Ports ----
    // The input switches Check1_0..7.
    void setSwitch(int bit, bool on);
    std::uint8_t Swbits() const { return m_swbits; }
    // The compact window's input box typed into: from now on its text stands where the
    // switches stood, read by typedInport (port_rule.h) while external I/O is off. False for a
    // text above FFH, which leaves Inport at the last value that fitted.
    bool typeInport(std::string_view text);
    // "外部入出力" "許可する" / "許可しない": then Machreset.
    void setExtio(bool on);
    bool extio() const { return m_extio; }
    // A face that trades the port text itself: each port tick is the link's (null: the port
    // text in memory). While external I/O is on, such a face wakes for every timer instead of
    // batching phases, since another program reads the output port between them.
    void setPortLink(PortLink *link);
    // Such a face says whether external I/O is on; it resets the machine itself.
    void noteExtio(bool on);
    // Something the port tick reads has changed (a switch, a typed input, external I/O): a tick
    // comes within 10 ms. Without external I/O the port tick then rests until the next change.
    void portInputChanged();
    // While the window is hidden in favour of the other, its port tick stands still.
    void setPortPaused(bool paused);
    // Whether a port tick is due (external I/O on, or a change to show).
    bool portTicking() const { return m_timer2.has_value(); }
    // The port text the simulator and the devices trade in memory.
    const std::string &portText() const { return m_portText; }

    // ---- The I/O pad in memory: shown or not, the key held (0 for none), "外部入出力停止" ----
    void showPad(bool shown);
    bool padShown() const { return m_padShown; }
    void setPadKey(std::uint8_t code);
    void setPadStopped(bool stopped) { m_padStopped = stopped; }
    std::uint8_t padKey() const { return m_padKey; }
    std::uint8_t padDisplay() const { return m_padDisplay; }
    // The port text as the pad last wrote it (its box "クリップボードの文字列").
    const std::string &padText() const { return m_padText; }

    // ---- The oil plant in memory: shown or not, "使用する" / "使用しない", its model ----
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
    // The points drawn since the last call; only kept while `keepGraph`.
    std::vector<GraphPoint> takeGraphPoints();
    void clearGraph();
    void setKeepGraph(bool keep) { m_keepGraph = keep; }

    // ---- What there is ----
    ProgramStore &store() { return *m_store; }
    const ProgramStore &store() const { return *m_store; }
    MachineState &machine() { return m_machine; }
    const MachineState &machine() const { return m_machine; }
    Engine &engine() { return m_engine; }
    // The panel; a workbench made with a display of its own has none.
    Panel &panel() { return *m_panel; }
    const Panel &panel() const { return *m_panel; }

    // Counts every change of what a face shows, so that it paints only after one.
    std::uint64_t changes() const { return m_changes; }

private:
    enum class Wait { None, LampOn, LampOff, Message };

    void runInstant();
    void proceed(Pause pause);
    void finishPhase();
    void wakeTimer1();
    void portTick();
    void padTick();
    void plantTick();
    void changed() { ++m_changes; }
    void setClockLamp(bool on);
    long long nextOnGrid(long long period) const;

    std::unique_ptr<ProgramStore> m_ownStore;
    ProgramStore *m_store;
    MachineState m_machine;
    std::unique_ptr<Panel> m_panel;
    Engine m_engine;
    std::unique_ptr<History> m_history;
    bool m_keepHistory = true;
    std::optional<InputFeed> m_feed;
    WorkbenchListener *m_listener = nullptr;

    long long m_now = 0;
    RunCounts m_counts;
    long long m_lastAdvance = 0;
    bool m_inInstant = false; // timers of the present moment are being run
    bool m_advancing = false;

    bool m_stepmode = true;
    long long m_clockWaitMs = kClockWaitMs[1];
    bool m_running = false;
    bool m_shutDown = false;
    bool m_messagesPause = true;
    long long m_phases = 0;
    std::uint64_t m_phaseSerial = 0;
    Wait m_wait = Wait::None;
    long long m_waitUntil = 0;
    std::optional<long long> m_timer1;
    // The first port tick shows the switches' value, as any later change of them does.
    std::optional<long long> m_timer2 = 0;

    std::uint8_t m_swbits = 0;
    std::optional<std::uint8_t> m_typed; // the compact window's input box, once typed into
    bool m_extio = false;
    PortLink *m_link = nullptr;
    bool m_portPaused = false;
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
    bool m_keepGraph = true;

    std::uint64_t m_changes = 0;
};

} // namespace zanto
