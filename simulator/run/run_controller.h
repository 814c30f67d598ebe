#pragma once

#include "simulator/machine/engine.h"
#include "simulator/run/breakpoints.h"
#include "simulator/run/history.h"
#include "simulator/run/input_feed.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace zanto {

class MessageSink;

// When the engine runs a phase and how long each display step lasts: step or automatic mode,
// the clock wait Ckperiod, Timer1 and the clock pulse Ckblink. A phase is resumed from the event
// loop after each wait, never from a nested loop, and only one phase is ever in progress:
// requests that come while one runs are dropped. It also keeps the history of the phases run, for
// stepping back, and stops an automatic run at the breakpoints.
class RunController : public QObject {
    Q_OBJECT
public:
    // setClockLamp lights or clears the clock lamp, and repaints it at once while stepsShown().
    // Messages are shown over window through messages.
    RunController(Engine &engine, MessageSink &messages, QWidget *window,
                  std::function<void(bool)> setClockLamp, QObject *parent = nullptr);
    ~RunController() override;

    // A check for test builds, off in the programs: with a handler set, a phase that starts while
    // the engine is still in one, or while a phase of another controller of this process (the
    // other main window, on the same memory) has not ended, calls it with what was seen.
    static void setPhaseCheck(std::function<void(const char *what)> failed);

    bool stepmode() const { return m_stepmode; }
    // Step (true) or automatic mode; the machine and a phase in progress are left alone.
    void setStepmode(bool stepmode);

    double ckperiod() const { return m_ckperiod; }
    // Whether each display step stays on the screen for a clock wait. At the fastest clock none
    // does: a phase runs straight through, and what it changed is painted once after it, so the
    // display repaints nothing at once then.
    bool stepsShown() const { return m_ckperiod > 0; }
    // The clock wait in seconds; a phase in progress waits the new time from its next pulse on.
    void setCkperiod(double seconds);

    // True from the start of a phase until its end, also while it waits for a message box.
    bool phaseRunning() const { return m_running; }
    // True while Timer1 runs a phase at the fastest clock: 200 phases a second, none of whose
    // display steps stays on the screen, so a window may leave its controls to the next picture.
    bool flatOut() const { return m_running && m_byTimer1 && m_ckperiod == 0; }

    // Runphase: starts the next phase unless one is running (then the request is dropped) or the
    // machine is halted.
    void runphase();
    // Drops the phase in progress at the step it is in: pending waits stop, a message box still
    // open no longer resumes anything. The clock lamp stays as it is; a reset clears it.
    void abandon();

    // The window has reset the machine: in automatic mode Timer1 runs again from here.
    void machineReset()
    {
        wakeTimer1();
        emit machineWasReset();
    }

    // For good: drops the phase in progress and stops Timer1 (the window is closing).
    void shutDown();

    // Each phase is recorded just before it starts, with what the window shows when it has said
    // how (setShownDisplay), so that a step back shows the window as it stood.
    const History &history() const { return m_history; }
    void setShownDisplay(ShownDisplay *display) { m_shown = display; }
    // "1 フェーズ戻る": the machine, the word an ST stored and the window back as they were before
    // the last phase. In automatic mode it ends the run first, as step mode does, and at once: a
    // phase in progress, also one waiting out its clock, is dropped and is the phase gone back
    // over. In step mode a phase in progress was asked for by the student and runs to its end;
    // the request is dropped then, like every other request, and so it is with no history.
    void stepBack();
    // Whether stepBack() acts now (the menu item is greyed out otherwise).
    bool canStepBack() const { return !m_history.empty() && !(m_running && m_stepmode); }
    // A reset, a load, a new memory, a speed or external I/O change and the switch between the
    // windows leave the history meaningless.
    void clearHistory();

    // The marks shared by both windows (null: none). An automatic run that would next fetch from
    // a marked address switches to step mode instead, as the "ステップ実行" button does; a phase
    // asked for by the button or F3 runs from there, and so does the first one after "自動".
    void setBreakpoints(Breakpoints *marks) { m_breakpoints = marks; }
    // "ブレークポイント全解除".
    void clearBreakpoints();

    // Input values given one LD 1EH at a time (a test being watched): just before each execute
    // of LD 1EH, Inport takes the next value and inportFed tells the window, whose switches or
    // input box then show it; a step back over that execute takes the value back. Nothing (the
    // default) leaves Inport to the port tick alone.
    void setInputFeed(std::optional<InputFeed> feed) { m_feed = std::move(feed); }
    const InputFeed *inputFeed() const { return m_feed ? &*m_feed : nullptr; }

    // Timer1: 5 ms, precise; each tick in automatic mode asks for a phase. It is stopped while
    // its ticks could do nothing (step mode, a phase waiting), so that the next phase still
    // starts on the first tick after the running one ended.
    QTimer &timer1() { return m_timer1; }

    static constexpr int kTimer1Interval = 5;

signals:
    void stepmodeChanged(bool stepmode);
    void phaseStarted();
    // Each clock pulse, as the clock lamp is lit: the display shows one display step.
    void clockPulse();
    void phaseEnded();
    // The history became empty (false) or holds a phase again (true).
    void historyChanged(bool canStepBack);
    // A step back put the machine back before the last phase.
    void steppedBack();
    void breakpointsCleared();
    // The window reset the machine (Machreset).
    void machineWasReset();
    // The input feed set Inport for the LD 1EH about to run.
    void inportFed(std::uint8_t value);
    // An automatic run switched to step mode before a fetch from a marked address.
    void stoppedAtBreakpoint(int address);

private:
    enum class Wait { None, LampOn, LampOff, Message };

    void startPhase(bool byTimer1);
    void proceed(Pause pause);
    void waitElapsed();
    void finishPhase();
    void wakeTimer1();

    Engine &m_engine;
    MessageSink &m_messages;
    QPointer<QWidget> m_window;
    std::function<void(bool)> m_setClockLamp;
    QTimer m_timer1;
    QTimer m_clockWait;
    bool m_stepmode = true;
    double m_ckperiod = 0.5;
    bool m_running = false;
    bool m_byTimer1 = false; // the phase in progress was started by Timer1
    bool m_shutDown = false;
    Wait m_wait = Wait::None;
    History m_history;
    ShownDisplay *m_shown = nullptr;
    Breakpoints *m_breakpoints = nullptr;
    std::optional<InputFeed> m_feed;
    // Tells a message box's answer whether its phase is still the one in progress.
    std::uint64_t m_phaseSerial = 0;

    static std::function<void(const char *)> s_phaseCheck;
    static const RunController *s_phaseOwner;
};

} // namespace zanto
