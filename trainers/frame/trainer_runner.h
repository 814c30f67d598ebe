#pragma once

#include "trainers/frame/trainer_panel.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace zanto::trainer {

// Runs a trainer panel in time for a face that cannot block, the page: a handler's steps run up
// to a wait, and the window stays in that wait for its milliseconds while the rest of the page
// goes on. What the student does meanwhile waits its turn, in order, as clicks wait in the
// desktop's queue; a timer tick that falls due during a wait comes once, after it.
class TrainerRunner {
public:
    explicit TrainerRunner(std::unique_ptr<TrainerPanel> panel);

    TrainerPanel &panel() { return *m_panel; }
    const Scene &scene() const { return m_panel->scene(); }

    void click(const std::string &name);
    void tick(const std::string &name, bool ticked);
    void type(const std::string &name, const std::string &text);
    void messageClosed();
    // A window just opened takes the values kept of an earlier one; its free-running clock
    // goes on if it was running.
    void restore(const TrainerState &state);

    // Time passed; returns the milliseconds until the window next needs time, -1 when never.
    int advance(int ms);
    int untilNext() const;
    bool waiting() const { return m_waitLeft > 0; }
    // Counts the changes of the scene.
    std::uint32_t changes() const { return m_changes; }

private:
    void act(std::function<Steps()> handler);
    void runSteps();
    void timerFollows();

    std::unique_ptr<TrainerPanel> m_panel;
    std::deque<std::function<Steps()>> m_queued;
    Steps m_steps;
    std::size_t m_next = 0;
    int m_waitLeft = 0;
    int m_timerLeft = -1; // until the next tick, -1 when the timer is stopped
    bool m_tickDue = false;
    std::uint32_t m_changes = 0;
};

} // namespace zanto::trainer
