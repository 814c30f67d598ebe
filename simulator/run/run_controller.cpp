#include "simulator/run/run_controller.h"

#include "common/ui/message_sink.h"
#include "core/machine/engine.h"

#include <QCoreApplication>
#include <QWidget>

#include <cmath>

namespace zanto {

std::function<void(const char *)> RunController::s_phaseCheck;
const RunController *RunController::s_phaseOwner = nullptr;

class RunController::Hearing : public WorkbenchListener {
public:
    explicit Hearing(RunController &run) : m_run(run) {}

    void phaseStarting(const MachineState &) override
    {
        if (!s_phaseCheck)
            return;
        if (m_run.m_bench.engine().inPhase())
            s_phaseCheck("a phase started while the engine was still in the previous one");
        else if (s_phaseOwner && s_phaseOwner != &m_run)
            s_phaseCheck("a phase started while a phase of another window was in progress");
        s_phaseOwner = &m_run;
    }
    void phaseStarted() override { emit m_run.phaseStarted(); }
    void clockPulse() override { emit m_run.clockPulse(); }
    void clockLamp(bool on) override
    {
        if (m_run.m_setClockLamp)
            m_run.m_setClockLamp(on);
    }
    void phaseEnded() override
    {
        m_run.releasePhase();
        emit m_run.phaseEnded();
    }
    void phaseAbandoned() override { m_run.releasePhase(); }
    void pcLimitMessage() override { m_run.showPcLimitMessage(); }
    void stepmodeChanged(bool stepmode) override { emit m_run.stepmodeChanged(stepmode); }
    void historyChanged(bool canStepBack) override { emit m_run.historyChanged(canStepBack); }
    void steppedBack() override { emit m_run.steppedBack(); }
    void machineWasReset() override
    {
        m_run.releasePhase();
        emit m_run.machineWasReset();
    }
    void inportFed(std::uint8_t value) override { emit m_run.inportFed(value); }
    void stoppedAtBreakpoint(int address) override { emit m_run.stoppedAtBreakpoint(address); }

private:
    RunController &m_run;
};

RunController::RunController(Workbench &bench, MessageSink &messages, QWidget *window,
                             std::function<void(bool)> setClockLamp, QObject *parent)
    : QObject(parent), m_bench(bench), m_hearing(std::make_unique<Hearing>(*this)),
      m_messages(messages), m_window(window), m_setClockLamp(std::move(setClockLamp))
{
    m_bench.setListener(m_hearing.get());
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &RunController::catchUp);
    m_origin = m_bench.now();
    m_clock.start();
    schedule();
}

RunController::~RunController()
{
    m_bench.setListener(nullptr);
    releasePhase();
}

void RunController::setPhaseCheck(std::function<void(const char *what)> failed)
{
    s_phaseCheck = std::move(failed);
    s_phaseOwner = nullptr;
}

void RunController::catchUp()
{
    if (m_advancing || m_shutDown || m_standing)
        return;
    m_advancing = true;
    m_bench.advance(m_clock.elapsed() - (m_bench.now() - m_origin));
    m_advancing = false;
    schedule();
    // Also before an action: what the timers due until then changed is painted even where the
    // action itself changes nothing that is shown.
    emit advanced();
}

// Timer1 wakes only when something is due: at rest (step mode with nothing waiting, a halted
// machine, a message box open) it stands still.
void RunController::schedule()
{
    if (m_advancing)
        return; // set once the workbench has run what was due
    const long long until = m_shutDown || m_standing ? -1 : m_bench.untilNextWake();
    if (until < 0) {
        m_timer1.stop();
        return;
    }
    // The workbench runs the timers due before the time it is given: the wake comes a
    // millisecond after the moment, less what the clock is already ahead of the workbench.
    const long long ahead = m_clock.elapsed() - (m_bench.now() - m_origin);
    m_timer1.start(static_cast<int>(std::max<long long>(until + 1 - ahead, 0)));
}

void RunController::standStill()
{
    m_standing = true;
    m_timer1.stop();
}

void RunController::setStepmode(bool stepmode)
{
    if (m_standing) {
        // What came due while it stood still is skipped, as a stopped timer's ticks are.
        m_standing = false;
        m_origin = m_bench.now() - m_clock.elapsed();
    }
    catchUp();
    m_bench.setStepmode(stepmode);
    schedule();
}

void RunController::setCkperiod(double seconds)
{
    catchUp();
    m_bench.setClockWaitMs(seconds > 0 ? std::lround(seconds * 1000) : 0);
    schedule();
}

void RunController::runphase()
{
    catchUp();
    m_bench.runphase();
    schedule();
}

void RunController::abandon()
{
    catchUp();
    m_bench.abandon();
    releasePhase();
    schedule();
}

void RunController::Machreset()
{
    catchUp();
    m_bench.Machreset();
    schedule();
}

void RunController::shutDown()
{
    m_bench.shutDown();
    m_shutDown = true;
    releasePhase();
    m_timer1.stop();
}

void RunController::stepBack()
{
    catchUp();
    m_bench.stepBack();
    schedule();
}

void RunController::clearHistory()
{
    m_bench.clearHistory();
}

void RunController::clearBreakpoints()
{
    m_bench.clearBreakpoints();
    emit breakpointsCleared();
}

void RunController::releasePhase()
{
    if (s_phaseOwner == this)
        s_phaseOwner = nullptr;
}

void RunController::showPcLimitMessage()
{
    QPointer<RunController> self(this);
    const std::uint64_t serial = m_bench.phaseSerial();
    m_messages.message(
        m_window, QCoreApplication::translate("Simulator", std::string(kPcLimitMessage).c_str()),
        {}, [self, serial] {
            if (!self || self->m_shutDown || self->m_bench.phaseSerial() != serial ||
                !self->m_bench.messagePending())
                return;
            self->catchUp();
            self->m_bench.messageClosed();
            self->schedule();
        });
    schedule();
}

} // namespace zanto
