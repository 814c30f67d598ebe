#include "trainers/frame/trainer_runner.h"

#include <algorithm>

namespace zanto::trainer {

TrainerRunner::TrainerRunner(std::unique_ptr<TrainerPanel> panel) : m_panel(std::move(panel)) {}

void TrainerRunner::click(const std::string &name)
{
    act([this, name] { return m_panel->click(name); });
}

void TrainerRunner::tick(const std::string &name, bool ticked)
{
    act([this, name, ticked] { return m_panel->tick(name, ticked); });
}

void TrainerRunner::type(const std::string &name, const std::string &text)
{
    act([this, name, text] { return m_panel->type(name, text); });
}

void TrainerRunner::messageClosed()
{
    act([this] { return m_panel->messageClosed(); });
}

void TrainerRunner::restore(const TrainerState &state)
{
    m_panel->restore(state);
    ++m_changes;
    timerFollows();
}

void TrainerRunner::act(std::function<Steps()> handler)
{
    if (waiting()) {
        m_queued.push_back(std::move(handler));
        return;
    }
    m_steps = handler();
    m_next = 0;
    runSteps();
}

// Steps until a wait or the end; at the end, what waited runs, then a tick that fell due.
void TrainerRunner::runSteps()
{
    for (;;) {
        while (m_next < m_steps.size()) {
            const Step &step = m_steps[m_next++];
            if (step.apply)
                step.apply();
            ++m_changes;
            if (step.waitMs > 0) {
                m_waitLeft = step.waitMs;
                return;
            }
        }
        m_steps.clear();
        m_next = 0;
        timerFollows();
        if (!m_queued.empty()) {
            std::function<Steps()> handler = std::move(m_queued.front());
            m_queued.pop_front();
            m_steps = handler();
        } else if (m_tickDue && m_timerLeft >= 0) {
            m_tickDue = false;
            m_steps = m_panel->timerTick();
        } else {
            m_tickDue = false;
            return;
        }
    }
}

// The timer starts with the handler that turns it on and stops with the one that turns it off.
void TrainerRunner::timerFollows()
{
    if (!m_panel->timerRunning())
        m_timerLeft = -1;
    else if (m_timerLeft < 0)
        m_timerLeft = m_panel->timerMs();
}

int TrainerRunner::advance(int ms)
{
    while (ms > 0) {
        const int until = untilNext();
        if (until < 0)
            return -1;
        const int span = std::min(ms, until);
        ms -= span;
        if (m_timerLeft >= 0) {
            m_timerLeft -= span;
            if (m_timerLeft <= 0) {
                m_timerLeft += m_panel->timerMs();
                m_tickDue = true;
            }
        }
        if (m_waitLeft > 0) {
            m_waitLeft -= span;
            if (m_waitLeft <= 0) {
                m_waitLeft = 0;
                runSteps();
            }
        } else if (m_tickDue) {
            m_tickDue = false;
            m_steps = m_panel->timerTick();
            m_next = 0;
            runSteps();
        }
    }
    return untilNext();
}

int TrainerRunner::untilNext() const
{
    if (m_waitLeft > 0)
        return m_timerLeft >= 0 ? std::min(m_waitLeft, std::max(m_timerLeft, 0)) : m_waitLeft;
    return m_timerLeft >= 0 ? m_timerLeft : -1;
}

} // namespace zanto::trainer
