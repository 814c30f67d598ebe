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
// and from a timer while it waits. It also fails when the monkey's own loop has not come round
// for roundLimitMs although events are answered: an event loop nested in the current one
// (inside whose exec() the timer beats on) holds it, whether an event of the monkey opened it
// and no Escape or button release ends it, or the program opened it on its own between two
// events, where nothing of the monkey's would try. The report names the event, then the
// process ends.
class Watchdog : public QObject {
public:
    Watchdog(int limitMs, int roundLimitMs);
    ~Watchdog() override;

    void beat();
    // The monkey's loop came round: an event was sent and answered, and the program's own events
    // after it were handled.
    void roundEnded() { m_roundEnd.store(nowMs()); }
    // The longest gap between two beats seen so far, in milliseconds.
    long longestGapMs() const { return m_longestGap.load(); }

private:
    void watch();
    static long nowMs();

    const int m_limitMs;
    const int m_roundLimitMs;
    std::atomic<long> m_roundEnd;
    QTimer m_timer;
    std::atomic<long> m_lastBeat;
    std::atomic<long> m_longestGap{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zanto::monkey
