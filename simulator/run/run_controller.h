#pragma once

#include "core/history/history.h"
#include "core/history/input_feed.h"
#include "core/workbench/workbench.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zanto {

class MessageSink;

// The Qt driver of a main window's core workbench, which owns time: the driver passes it the
// real time at a single-shot precise timer (Timer1) set to the moment the workbench next needs
// to wake, and at every action of the student, which takes effect at the present moment. It
// shows the program-counter limit message through the message sink and tells the window what
// happened as signals. Nothing waits in a nested event loop: a clock wait is a time at which the
// timer wakes.
class RunController : public QObject {
    Q_OBJECT
public:
    // setClockLamp, when given, is told of every change of the clock lamp (the panel holds it
    // too). Messages are shown over window through messages.
    RunController(Workbench &bench, MessageSink &messages, QWidget *window,
                  std::function<void(bool)> setClockLamp = {}, QObject *parent = nullptr);
    ~RunController() override;

    Workbench &workbench() { return m_bench; }
    const Workbench &workbench() const { return m_bench; }

    // A check for test builds, off in the programs: with a handler set, a phase that starts while
    // the engine is still in one, or while a phase of another controller of this process (the
    // other main window, on the same memory) has not ended, calls it with what was seen.
    static void setPhaseCheck(std::function<void(const char *what)> failed);

    bool stepmode() const { return m_bench.stepmode(); }
    // Step (true) or automatic mode; the machine and a phase in progress are left alone.
    void setStepmode(bool stepmode);

    double ckperiod() const { return double(m_bench.clockWaitMs()) / 1000.0; }
    // Whether each display step stays on the screen for a clock wait.
    bool stepsShown() const { return m_bench.stepsShown(); }
    // The clock wait in seconds; a phase in progress waits the new time from its next pulse on.
    void setCkperiod(double seconds);

    // True from the start of a phase until its end, also while it waits for a message box.
    bool phaseRunning() const { return m_bench.phaseRunning(); }
    // True while the workbench runs the timers that came due since the last wake: what the
    // window shows then is painted once, after them (advanced()).
    bool advancing() const { return m_advancing; }

    // Runphase: starts the next phase unless one is running (then the request is dropped) or the
    // machine is halted.
    void runphase();
    // Drops the phase in progress at the step it is in: pending waits stop, a message box still
    // open no longer resumes anything. The clock lamp stays as it is; a reset clears it.
    void abandon();
    // Machreset of the workbench: the registers, the panel and the history.
    void Machreset();
    // For good: drops the phase in progress and stops Timer1 (the window is closing).
    void shutDown();
    // The window is hidden in favour of the other: Timer1 stands still until the mode is set
    // again (setStepmode).
    void standStill();

    const History &history() const { return m_bench.history(); }
    // "1 フェーズ戻る" (see Workbench::stepBack).
    void stepBack();
    bool canStepBack() const { return m_bench.canStepBack(); }
    void clearHistory();
    // "ブレークポイント全解除".
    void clearBreakpoints();

    // Input values given one LD 1EH at a time (a test being watched).
    void setInputFeed(std::optional<InputFeed> feed) { m_bench.setInputFeed(std::move(feed)); }
    const InputFeed *inputFeed() const { return m_bench.inputFeed(); }

    // The single-shot precise timer to the next moment the workbench needs: stopped while
    // nothing is due (step mode at rest, a halted machine, a message box open).
    QTimer &timer1() { return m_timer1; }

    // Passes the time since the last wake to the workbench, then sets Timer1 anew. Called at
    // every wake and before every action.
    void catchUp();
    // An action on the workbench from elsewhere (the port controller): at the present moment,
    // with Timer1 set anew after it.
    void act(const std::function<void()> &action)
    {
        catchUp();
        action();
        schedule();
    }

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
    // The machine was reset (Machreset).
    void machineWasReset();
    // The input feed set Inport for the LD 1EH about to run.
    void inportFed(std::uint8_t value);
    // An automatic run switched to step mode before a fetch from a marked address.
    void stoppedAtBreakpoint(int address);
    // The workbench ran what came due by now (at a wake, or before an action): the window paints
    // what changed meanwhile.
    void advanced();

private:
    // What the workbench tells, turned into the signals above.
    class Hearing;
    friend class Hearing;

    void schedule();
    void showPcLimitMessage();
    void releasePhase();

    Workbench &m_bench;
    std::unique_ptr<Hearing> m_hearing;
    MessageSink &m_messages;
    QPointer<QWidget> m_window;
    std::function<void(bool)> m_setClockLamp;
    QTimer m_timer1;
    QElapsedTimer m_clock;
    long long m_origin = 0; // the workbench's time when the clock started
    bool m_advancing = false;
    bool m_shutDown = false;
    bool m_standing = false;

    static std::function<void(const char *)> s_phaseCheck;
    static const RunController *s_phaseOwner;
};

} // namespace zanto
