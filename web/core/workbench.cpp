#include "web/core/workbench.h"

#include "common/porttext.h"
#include "devices/pad/pad_model.h"
#include "simulator/run/breakpoints.h"

#include <algorithm>

namespace zanto::web {

Workbench::Workbench() : m_panel(m_machine, m_store.Mem), m_engine(m_machine, m_store.Mem, m_panel)
{
    // The first port tick shows the switches' value, as any later change of them does.
    m_timer2 = 0;
}

// The first moment on a timer's grid at which it can tick: the present one when an action of the
// student starts it, the next one when a timer of the present moment does.
static long long nextOnGrid(long long now, long long period, bool strictlyAfter)
{
    long long at = (now + period - 1) / period * period;
    if (strictlyAfter && at <= now)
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

void Workbench::advance(long long ms)
{
    simulate(std::clamp<long long>(ms, 0, kMostCatchUpMs));
}

void Workbench::simulate(long long ms)
{
    const long long target = m_now + std::max<long long>(ms, 0);
    for (;;) {
        const long long until = untilNextEvent();
        if (until < 0 || m_now + until >= target)
            break;
        m_now += until;
        runInstant();
    }
    m_now = target;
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
            m_panel.setClockLamp(false);
            m_wait = Wait::LampOff;
            m_waitUntil = m_now + kClockWaitMs[m_clock];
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
}

// Timer1 ticks only when a tick can start a phase: in automatic mode, not halted, with no phase
// waiting.
void Workbench::wakeTimer1()
{
    if (!m_stepmode && !m_running && !m_machine.halted && !m_timer1)
        m_timer1 = nextOnGrid(m_now, kTimer1Ms, m_inInstant);
}

void Workbench::runphase()
{
    // A halted machine runs nothing until reset; a running phase is never entered again.
    if (m_running || m_machine.halted)
        return;
    m_history.record(m_machine, m_store.Mem, m_panel.shown());
    m_running = true;
    ++m_phases;
    changed();
    proceed(m_engine.runphase());
}

void Workbench::proceed(Pause pause)
{
    while (m_running) {
        switch (pause) {
        case Pause::Done:
            finishPhase();
            return;
        case Pause::Message:
            m_wait = Wait::Message;
            m_timer1.reset();
            changed();
            return;
        case Pause::Pulse:
            // Ckblink: lamp on, wait, lamp off, wait.
            m_panel.setClockLamp(true);
            changed();
            if (kClockWaitMs[m_clock] > 0) {
                m_wait = Wait::LampOn;
                m_waitUntil = m_now + kClockWaitMs[m_clock];
                m_timer1.reset();
                return;
            }
            m_panel.setClockLamp(false);
            pause = m_engine.resume();
            break;
        }
    }
}

void Workbench::finishPhase()
{
    m_running = false;
    m_wait = Wait::None;
    changed();
    // Checked as a phase ends, so that "自動" pressed at a breakpoint goes on from it.
    if (!m_stepmode && fetchesFromBreakpoint(m_machine, m_store.breakpoints))
        setStepmode(true);
    else
        wakeTimer1();
}

void Workbench::messageClosed()
{
    if (m_wait != Wait::Message)
        return;
    m_wait = Wait::None;
    proceed(m_engine.resume());
}

void Workbench::abandon()
{
    m_wait = Wait::None;
    m_engine.abandon();
    m_running = false;
    wakeTimer1();
}

void Workbench::Machreset()
{
    abandon();
    m_history.clear();
    resetMachine(m_machine);
    wakeTimer1();
    m_panel.showReset();
    changed();
}

void Workbench::setClockSpeed(int speed)
{
    if (speed < 0 || speed >= kClockSpeeds)
        return;
    m_clock = speed;
    Machreset();
}

void Workbench::stepBack()
{
    if (m_running || m_history.empty())
        return;
    const PhaseRecord record = m_history.stepBack(m_machine, m_store.Mem);
    m_panel.reshow(record.shown);
    // A step back over the forced stop leaves a machine that runs again.
    wakeTimer1();
    changed();
}

void Workbench::toggleBreakpoint(int address)
{
    if (address >= 0 && address < kProgramWords)
        m_store.breakpoints.flip(static_cast<std::size_t>(address));
}

void Workbench::setSwitch(int bit, bool on)
{
    if (bit < 0 || bit > 7)
        return;
    const auto mask = static_cast<std::uint8_t>(1U << bit);
    m_swbits = on ? (m_swbits | mask) : (m_swbits & ~mask);
    if (!m_timer2)
        m_timer2 = nextOnGrid(m_now, kPortTickMs, m_inInstant);
}

void Workbench::setExtio(bool on)
{
    m_extio = on;
    Machreset();
    // On: the exchange starts. Off: one more tick puts Inport back to the switches alone.
    if (!m_timer2)
        m_timer2 = nextOnGrid(m_now, kPortTickMs, m_inInstant);
}

void Workbench::portTick()
{
    if (m_extio) {
        const PortBytes bytes = readPortText(m_portText);
        m_machine.inport = bytes.input | m_swbits;
        m_portText = zanto::portText({bytes.input, m_machine.outport});
    } else {
        m_machine.inport = m_swbits;
    }
    if (m_panel.inport() != m_machine.inport) {
        m_panel.showInport(m_machine.inport);
        changed();
    }
    // Without external I/O nothing changes Inport until the next switch or choice.
    m_timer2 = m_extio ? std::optional(m_now + kPortTickMs) : std::nullopt;
}

void Workbench::showPad(bool shown)
{
    m_padShown = shown;
    if (!shown) {
        m_padTimer.reset();
        m_padKey = 0;
    } else if (!m_padTimer) {
        m_padTimer = nextOnGrid(m_now, kPadTickMs, m_inInstant);
    }
    changed();
}

void Workbench::setPadKey(std::uint8_t code)
{
    m_padKey = code;
    if (m_padShown && !m_padTimer)
        m_padTimer = nextOnGrid(m_now, kPadTickMs, m_inInstant);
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
        m_plantTimer = nextOnGrid(m_now, kPlantTickMs, m_inInstant);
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
    m_graph.push_back({n, graphX(n, kGraphWidth), graphY(m_plant.T, kGraphHeight), restart});
    m_plantTimer = m_now + kPlantTickMs;
    changed();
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

} // namespace zanto::web
