#include "core/workbench/workbench.h"

#include "common/porttext.h"
#include "core/workbench/port_rule.h"
#include "devices/pad/pad_model.h"

#include <algorithm>

namespace zanto {

Workbench::Workbench(PanelVariant variant)
    : m_ownStore(std::make_unique<ProgramStore>()), m_store(m_ownStore.get()),
      m_panel(std::make_unique<Panel>(m_machine, m_store->Mem, variant)),
      m_engine(m_machine, m_store->Mem, *m_panel), m_history(std::make_unique<History>())
{
}

Workbench::Workbench(ProgramStore &store, PanelVariant variant)
    : m_store(&store), m_panel(std::make_unique<Panel>(m_machine, store.Mem, variant)),
      m_engine(m_machine, store.Mem, *m_panel), m_history(std::make_unique<History>())
{
}

Workbench::Workbench(ProgramStore &store, Display &display)
    : m_store(&store), m_engine(m_machine, store.Mem, display),
      m_history(std::make_unique<History>())
{
}

// The first moment on a timer's grid at which it can tick: the present one when an action of the
// student starts it, the next one when a timer of the present moment does.
long long Workbench::nextOnGrid(long long period) const
{
    long long at = (m_now + period - 1) / period * period;
    if (m_inInstant && at <= m_now)
        at += period;
    return at;
}

long long Workbench::untilNextEvent() const
{
    long long next = -1;
    auto consider = [&](std::optional<long long> at) {
        if (at && (next < 0 || *at < next))
            next = *at;
    };
    consider(m_timer1);
    consider(m_timer2);
    consider(m_padTimer);
    consider(m_plantTimer);
    if (m_wait == Wait::LampOn || m_wait == Wait::LampOff)
        consider(m_waitUntil);
    return next < 0 ? -1 : std::max<long long>(0, next - m_now);
}

long long Workbench::untilNextWake() const
{
    const long long until = untilNextEvent();
    if (until < 0 || !flatOut() || (m_link && m_extio))
        return until;
    return std::max(until, m_lastAdvance + kPictureMs - m_now);
}

void Workbench::advance(long long ms)
{
    // An action taken in a handler of the workbench's own timers acts at the present moment.
    if (m_advancing || m_shutDown)
        return;
    m_advancing = true;
    ms = std::max<long long>(ms, 0);
    const long long target = m_now + ms;
    if (ms > kMostCatchUpMs) {
        // The time beyond what a face catches up on is skipped: the timers go on from where
        // they were, as a window's timers do after the machine slept.
        const long long skipped = ms - kMostCatchUpMs;
        for (std::optional<long long> *timer : {&m_timer1, &m_timer2, &m_padTimer, &m_plantTimer})
            if (*timer)
                **timer += skipped;
        if (m_wait == Wait::LampOn || m_wait == Wait::LampOff)
            m_waitUntil += skipped;
        m_now += skipped;
    }
    while (runNextMoment(target)) {
    }
    m_now = target;
    m_lastAdvance = m_now;
    m_advancing = false;
}

bool Workbench::runNextMoment(long long limit)
{
    const long long until = untilNextEvent();
    if (until < 0 || m_now + until >= limit)
        return false;
    m_now += until;
    runInstant();
    return true;
}

// One moment: the devices answer first, then the simulator's port tick reads their byte, then a
// waiting phase goes on or Timer1 starts the next one.
void Workbench::runInstant()
{
    m_inInstant = true;
    if (m_padTimer == m_now)
        padTick();
    if (m_plantTimer == m_now)
        plantTick();
    if (m_timer2 == m_now)
        portTick();
    if ((m_wait == Wait::LampOn || m_wait == Wait::LampOff) && m_waitUntil == m_now) {
        if (m_wait == Wait::LampOn) {
            setClockLamp(false);
            m_wait = Wait::LampOff;
            m_waitUntil = m_now + m_clockWaitMs;
            changed();
        } else {
            m_wait = Wait::None;
            proceed(m_engine.resume());
        }
    }
    if (m_timer1 == m_now) {
        m_timer1 = m_now + kTimer1Ms;
        if (m_machine.halted)
            m_timer1.reset(); // nothing runs until a reset or a step back wakes it
        else if (!m_stepmode)
            runphase();
    }
    m_inInstant = false;
}

void Workbench::setStepmode(bool stepmode)
{
    m_stepmode = stepmode;
    if (stepmode)
        m_timer1.reset();
    else
        wakeTimer1();
    changed();
    if (m_listener)
        m_listener->stepmodeChanged(stepmode);
}

// Timer1 ticks only when a tick can start a phase: in automatic mode, not halted, with no phase
// waiting. This changes no run but keeps a workbench at rest idle.
void Workbench::wakeTimer1()
{
    if (!m_stepmode && !m_running && !m_shutDown && !m_machine.halted && !m_timer1)
        m_timer1 = nextOnGrid(kTimer1Ms);
}

void Workbench::runphase()
{
    // A halted machine runs nothing until reset; a running phase is never entered again.
    if (m_running || m_machine.halted || m_shutDown)
        return;
    if (m_feed)
        if (const auto value = m_feed->next(m_machine)) {
            m_machine.inport = *value;
            if (m_listener)
                m_listener->inportFed(*value);
        }
    if (m_listener)
        m_listener->phaseStarting(m_machine);
    if (m_keepHistory) {
        const bool wasEmpty = m_history->empty();
        if (m_panel)
            m_history->record(m_machine, m_store->Mem, m_panel->shown());
        else
            m_history->record(m_machine, m_store->Mem);
        if (wasEmpty && m_listener)
            m_listener->historyChanged(true);
    }
    m_running = true;
    m_counts.count(m_machine);
    ++m_phases;
    ++m_phaseSerial;
    changed();
    if (m_panel)
        m_panel->clearBreakpointStop();
    if (m_listener)
        m_listener->phaseStarted();
    proceed(m_engine.runphase());
}

// Runs the phase on from one pause to the next until it has to wait for time or for the message.
void Workbench::proceed(Pause pause)
{
    const std::uint64_t serial = m_phaseSerial;
    while (m_running && serial == m_phaseSerial) {
        switch (pause) {
        case Pause::Done:
            finishPhase();
            return;
        case Pause::Message:
            if (!m_messagesPause) {
                if (m_listener)
                    m_listener->pcLimitMessage();
                pause = m_engine.resume();
                break;
            }
            m_wait = Wait::Message;
            m_timer1.reset();
            changed();
            if (m_listener)
                m_listener->pcLimitMessage();
            return;
        case Pause::Pulse:
            // Ckblink: lamp on, wait, lamp off, wait.
            setClockLamp(true);
            if (m_listener)
                m_listener->clockPulse();
            if (!m_running || serial != m_phaseSerial)
                return; // a handler of the pulse reset the machine
            if (m_clockWaitMs > 0) {
                m_wait = Wait::LampOn;
                m_waitUntil = m_now + m_clockWaitMs;
                m_timer1.reset();
                changed();
                return;
            }
            setClockLamp(false);
            pause = m_engine.resume();
            break;
        }
    }
}

void Workbench::setClockLamp(bool on)
{
    if (m_panel)
        m_panel->setClockLamp(on);
    if (m_listener)
        m_listener->clockLamp(on);
}

void Workbench::finishPhase()
{
    m_running = false;
    m_wait = Wait::None;
    changed();
    // Checked as a phase ends rather than as the next one starts, so that "自動" pressed at a
    // breakpoint goes on from it.
    const bool atBreakpoint = !m_stepmode && fetchesFromBreakpoint(m_machine, m_store->breakpoints);
    if (atBreakpoint)
        setStepmode(true);
    else
        wakeTimer1();
    if (m_listener)
        m_listener->phaseEnded();
    // The stop's own sign comes after the phase: the phase ended as it always does.
    if (atBreakpoint) {
        if (m_panel)
            m_panel->showBreakpointStop(m_machine.pc & 0x1F);
        if (m_listener)
            m_listener->stoppedAtBreakpoint(m_machine.pc & 0x1F);
    }
}

void Workbench::messageClosed()
{
    if (m_wait != Wait::Message)
        return;
    m_wait = Wait::None;
    changed();
    proceed(m_engine.resume());
}

void Workbench::abandon()
{
    m_wait = Wait::None;
    m_engine.abandon();
    const bool dropped = m_running;
    if (m_running) {
        m_running = false;
        ++m_phaseSerial;
    }
    wakeTimer1();
    changed();
    if (dropped && m_listener)
        m_listener->phaseAbandoned();
}

void Workbench::shutDown()
{
    abandon();
    m_shutDown = true;
    m_timer1.reset();
    m_timer2.reset();
    m_padTimer.reset();
    m_plantTimer.reset();
}

void Workbench::Machreset()
{
    abandon();
    clearHistory();
    resetMachine(m_machine);
    m_counts = {};
    wakeTimer1();
    if (m_panel)
        m_panel->showReset();
    changed();
    if (m_listener)
        m_listener->machineWasReset();
}

void Workbench::setClockWaitMs(long long ms)
{
    m_clockWaitMs = std::max<long long>(ms, 0);
    changed();
}

int Workbench::clockSpeed() const
{
    for (int speed = 0; speed < kClockSpeeds; ++speed)
        if (kClockWaitMs[speed] == m_clockWaitMs)
            return speed;
    return -1;
}

void Workbench::setClockSpeed(int speed)
{
    if (speed < 0 || speed >= kClockSpeeds)
        return;
    setClockWaitMs(kClockWaitMs[speed]);
    Machreset();
}

void Workbench::setHistoryDepth(std::size_t depth)
{
    m_history = std::make_unique<History>(depth);
    m_keepHistory = depth > 0;
}

void Workbench::stepBack()
{
    if (!canStepBack())
        return;
    if (!m_stepmode) {
        abandon();
        setStepmode(true);
    }
    const PhaseRecord record = m_history->stepBack(m_machine, m_store->Mem);
    m_counts.count(record.before, -1);
    if (m_feed)
        m_feed->steppedBack(record.before);
    if (m_panel)
        m_panel->reshow(record.shown);
    if (m_history->empty() && m_listener)
        m_listener->historyChanged(false);
    // A step back over the forced stop leaves a machine that runs again.
    wakeTimer1();
    changed();
    if (m_listener)
        m_listener->steppedBack();
}

void Workbench::clearHistory()
{
    if (m_history->empty())
        return;
    m_history->clear();
    if (m_listener)
        m_listener->historyChanged(false);
}

void Workbench::toggleBreakpoint(int address)
{
    if (address >= 0 && address < kMemoryWords)
        m_store->breakpoints.flip(static_cast<std::size_t>(address));
    changed();
}

void Workbench::setSwitch(int bit, bool on)
{
    if (bit < 0 || bit > 7)
        return;
    const auto mask = static_cast<std::uint8_t>(1U << bit);
    m_swbits = on ? (m_swbits | mask) : (m_swbits & ~mask);
    portInputChanged();
}

bool Workbench::typeInport(std::string_view text)
{
    const std::optional<std::uint8_t> value = typedInport(text);
    if (value)
        m_typed = value;
    else if (!m_typed)
        m_typed = m_machine.inport;
    portInputChanged();
    return value.has_value();
}

void Workbench::setExtio(bool on)
{
    // The input box goes on from the last value it showed, until it is typed into again.
    if (!on && m_extio && m_typed)
        m_typed = m_machine.inport;
    m_extio = on;
    Machreset();
    // On: the exchange starts. Off: one more tick puts Inport back to the switches alone.
    portInputChanged();
}

void Workbench::noteExtio(bool on)
{
    m_extio = on;
    portInputChanged();
}

void Workbench::portInputChanged()
{
    if (!m_timer2 && !m_portPaused && !m_shutDown)
        m_timer2 = nextOnGrid(kPortTickMs);
}

void Workbench::setPortPaused(bool paused)
{
    m_portPaused = paused;
    if (paused)
        m_timer2.reset();
    else
        portInputChanged();
}

void Workbench::setPortLink(PortLink *link)
{
    m_link = link;
}

void Workbench::portTick()
{
    // Without external I/O nothing changes Inport until the next switch or choice.
    m_timer2 = m_extio ? std::optional(m_now + kPortTickMs) : std::nullopt;
    if (m_link) {
        m_link->portTick();
        return;
    }
    if (m_extio) {
        const PortTickResult tick = portTickRule(m_portText, m_swbits, m_machine.outport);
        m_machine.inport = tick.inport;
        m_portText = tick.reply;
    } else {
        m_machine.inport = m_typed.value_or(m_swbits);
    }
    if (m_panel && m_panel->inport() != m_machine.inport) {
        m_panel->showInport(m_machine.inport);
        changed();
    }
    if (m_listener)
        m_listener->inportChanged();
}

void Workbench::showPad(bool shown)
{
    m_padShown = shown;
    if (!shown) {
        m_padTimer.reset();
        m_padKey = 0;
    } else if (!m_padTimer) {
        m_padTimer = nextOnGrid(kPadTickMs);
    }
    changed();
}

void Workbench::setPadKey(std::uint8_t code)
{
    m_padKey = code;
    if (m_padShown && !m_padTimer)
        m_padTimer = nextOnGrid(kPadTickMs);
    changed();
}

void Workbench::padTick()
{
    if (!m_padStopped) {
        const PadExchange exchange = padExchange(m_portText, m_padKey);
        m_portText = exchange.text;
        m_padText = m_portText;
        if (m_padDisplay != exchange.displayByte) {
            m_padDisplay = exchange.displayByte;
            changed();
        }
    }
    // Stopped, the pad ticks once after each key, to show it.
    m_padTimer = m_padStopped ? std::nullopt : std::optional(m_now + kPadTickMs);
}

void Workbench::showPlant(bool shown)
{
    m_plantShown = shown;
    if (!shown)
        m_plantTimer.reset();
    else if (!m_plantTimer)
        m_plantTimer = nextOnGrid(kPlantTickMs);
    changed();
}

void Workbench::setPlantExternal(bool external)
{
    m_plant.external = external;
    // "使用しない" leaves the port text empty.
    if (!external)
        m_portText.clear();
    changed();
}

void Workbench::plantTick()
{
    if (m_plant.external)
        if (const auto reply = m_plant.exchange(m_portText))
            m_portText = *reply;
    m_plant.step();
    const int n = m_plant.n;
    const bool restart = m_plant.advanceGraph();
    if (m_keepGraph)
        m_graph.push_back({n, graphX(n, kGraphWidth), graphY(m_plant.T, kGraphHeight), restart});
    m_plantTimer = m_now + kPlantTickMs;
    changed();
    if (m_listener)
        m_listener->plantStepped();
}

std::vector<Workbench::GraphPoint> Workbench::takeGraphPoints()
{
    std::vector<GraphPoint> points;
    points.swap(m_graph);
    return points;
}

void Workbench::clearGraph()
{
    m_plant.n = 0;
    m_graph.clear();
    m_graph.push_back({-1, 0, 0, true});
    changed();
}

} // namespace zanto
