#include "simulator/run/run_controller.h"

#include "common/ui/message_sink.h"

#include <QWidget>

#include <cmath>

namespace zanto {

std::function<void(const char *)> RunController::s_phaseCheck;
const RunController *RunController::s_phaseOwner = nullptr;

RunController::RunController(Engine &engine, MessageSink &messages, QWidget *window,
                             std::function<void(bool)> setClockLamp, QObject *parent)
    : QObject(parent), m_engine(engine), m_messages(messages), m_window(window),
      m_setClockLamp(std::move(setClockLamp))
{
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(kTimer1Interval);
    connect(&m_timer1, &QTimer::timeout, this, [this] {
        if (m_engine.state().halted) {
            m_timer1.stop(); // nothing runs until a reset or a step back wakes it
            return;
        }
        if (!m_stepmode)
            startPhase(true);
    });

    m_clockWait.setSingleShot(true);
    m_clockWait.setTimerType(Qt::PreciseTimer);
    connect(&m_clockWait, &QTimer::timeout, this, &RunController::waitElapsed);
}

RunController::~RunController()
{
    if (s_phaseOwner == this)
        s_phaseOwner = nullptr;
}

void RunController::setPhaseCheck(std::function<void(const char *what)> failed)
{
    s_phaseCheck = std::move(failed);
    s_phaseOwner = nullptr;
}

void RunController::setStepmode(bool stepmode)
{
    m_stepmode = stepmode;
    if (stepmode)
        m_timer1.stop();
    else
        wakeTimer1();
    emit stepmodeChanged(stepmode);
}

// Timer1 ticks only when a tick can start a phase: in automatic mode, not halted, with no phase
// waiting. This changes no run (a tick in step mode, on a halted machine or during a wait does
// nothing) but keeps a waiting simulator idle. At the fastest clock a phase runs inside its tick
// and the timer never stops.
void RunController::wakeTimer1()
{
    if (!m_stepmode && !m_running && !m_shutDown && !m_engine.state().halted &&
        !m_timer1.isActive())
        m_timer1.start();
}

void RunController::shutDown()
{
    m_shutDown = true;
    abandon();
    m_timer1.stop();
}

void RunController::setCkperiod(double seconds)
{
    m_ckperiod = seconds > 0 ? seconds : 0;
}

void RunController::runphase()
{
    startPhase(false);
}

void RunController::startPhase(bool byTimer1)
{
    // A halted machine runs nothing until reset; a running phase is never entered again.
    if (m_running || m_engine.state().halted)
        return;
    if (s_phaseCheck) {
        if (m_engine.inPhase())
            s_phaseCheck("a phase started while the engine was still in the previous one");
        else if (s_phaseOwner && s_phaseOwner != this)
            s_phaseCheck("a phase started while a phase of another window was in progress");
        s_phaseOwner = this;
    }
    if (m_feed)
        if (const auto value = m_feed->next(m_engine.state())) {
            m_engine.state().inport = *value;
            emit inportFed(*value);
        }
    const bool wasEmpty = m_history.empty();
    m_history.record(m_engine.state(), m_engine.memory(),
                     m_shown ? m_shown->shown() : ShownRecord{});
    if (wasEmpty)
        emit historyChanged(true);
    m_running = true;
    m_byTimer1 = byTimer1;
    ++m_phaseSerial;
    emit phaseStarted();
    proceed(m_engine.runphase());
}

void RunController::abandon()
{
    m_clockWait.stop();
    m_wait = Wait::None;
    m_engine.abandon();
    if (m_running) {
        m_running = false;
        ++m_phaseSerial;
    }
    if (s_phaseOwner == this)
        s_phaseOwner = nullptr;
    wakeTimer1();
}

// Runs the phase on from one pause to the next until it has to wait for time or for a box.
void RunController::proceed(Pause pause)
{
    const std::uint64_t serial = m_phaseSerial;
    while (m_running && serial == m_phaseSerial) {
        switch (pause) {
        case Pause::Done:
            finishPhase();
            return;
        case Pause::Message: {
            m_wait = Wait::Message;
            m_timer1.stop();
            QPointer<RunController> self(this);
            m_messages.message(
                m_window,
                QString::fromUtf8(kPcLimitMessage.data(), static_cast<int>(kPcLimitMessage.size())),
                {}, [self, serial] {
                    if (!self || self->m_phaseSerial != serial || self->m_wait != Wait::Message)
                        return;
                    self->m_wait = Wait::None;
                    self->proceed(self->m_engine.resume());
                });
            return;
        }
        case Pause::Pulse:
            // Ckblink: lamp on, wait, lamp off, wait.
            m_setClockLamp(true);
            emit clockPulse();
            if (!m_running || serial != m_phaseSerial)
                return; // a handler of the pulse reset the machine
            if (m_ckperiod > 0) {
                m_wait = Wait::LampOn;
                m_timer1.stop();
                m_clockWait.start(static_cast<int>(std::lround(m_ckperiod * 1000)));
                return;
            }
            m_setClockLamp(false);
            pause = m_engine.resume();
            break;
        }
    }
}

void RunController::waitElapsed()
{
    switch (m_wait) {
    case Wait::LampOn:
        m_setClockLamp(false);
        m_wait = Wait::LampOff;
        m_clockWait.start(static_cast<int>(std::lround(m_ckperiod * 1000)));
        return;
    case Wait::LampOff:
        m_wait = Wait::None;
        proceed(m_engine.resume());
        return;
    case Wait::None:
    case Wait::Message:
        return;
    }
}

void RunController::finishPhase()
{
    m_running = false;
    if (s_phaseOwner == this)
        s_phaseOwner = nullptr;
    m_wait = Wait::None;
    // Checked as a phase ends rather than as the next one starts, so that "自動" pressed at a
    // breakpoint goes on from it.
    const bool atBreakpoint =
        !m_stepmode && m_breakpoints && fetchesFromBreakpoint(m_engine.state(), *m_breakpoints);
    if (atBreakpoint)
        setStepmode(true);
    else
        wakeTimer1();
    emit phaseEnded();
    if (atBreakpoint)
        emit stoppedAtBreakpoint(m_engine.state().pc & 0x1F);
}

void RunController::stepBack()
{
    if (!canStepBack())
        return;
    if (!m_stepmode) {
        abandon();
        setStepmode(true);
    }
    const PhaseRecord record = m_history.stepBack(m_engine.state(), m_engine.memory());
    if (m_feed)
        m_feed->steppedBack(record.before);
    if (m_shown)
        m_shown->reshow(record.shown);
    if (m_history.empty())
        emit historyChanged(false);
    // A step back over the forced stop leaves a machine that runs again.
    wakeTimer1();
    emit steppedBack();
}

void RunController::clearHistory()
{
    if (m_history.empty())
        return;
    m_history.clear();
    emit historyChanged(false);
}

void RunController::clearBreakpoints()
{
    if (m_breakpoints)
        m_breakpoints->reset();
    emit breakpointsCleared();
}

} // namespace zanto
