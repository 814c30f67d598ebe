#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zanto::monkey {

// What the monkey is doing right now, for a report after a crash or a hang: "ZANTO seed 42
// event 1234: click Command14 ...". Set by the main thread before each event.
void setContext(const char *text);

// Outside the events, where no event loop beats for the watchdog (starting the X server and the
// application, the checks, closing down): a hang of longer than `seconds` prints the context and
// ends the process. 0 cancels.
void limitStage(unsigned seconds);

// A crash (segmentation fault, abort, failed check) prints the context before the program dies
// the way it would have died anyway, so ctest sees the crash and the log names the event.
void reportCrashes();

// Fails the run when the main thread leaves its event loop for longer than the limit: a thread
// of its own looks at the time of the last beat, which the main thread gives after each event
// and from a timer while it waits. It also fails an event that has not come back after
// actionLimitMs although the loop still turns (a nested loop nobody can end). The report names
// the event, then the process ends.
class Watchdog : public QObject {
public:
    Watchdog(int limitMs, int actionLimitMs);
    ~Watchdog() override;

    void beat();
    void actionStarted() { m_actionStart.store(nowMs()); }
    void actionEnded() { m_actionStart.store(0); }
    // The longest gap between two beats seen so far, in milliseconds.
    long longestGapMs() const { return m_longestGap.load(); }

private:
    void watch();
    static long nowMs();

    const int m_limitMs;
    const int m_actionLimitMs;
    std::atomic<long> m_actionStart{0};
    QTimer m_timer;
    std::atomic<long> m_lastBeat;
    std::atomic<long> m_longestGap{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zanto::monkey
