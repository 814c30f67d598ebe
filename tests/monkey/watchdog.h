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

// A crash (segmentation fault, abort, failed check) prints the context before the program dies
// the way it would have died anyway, so ctest sees the crash and the log names the event.
void reportCrashes();

// Fails the run when the main thread leaves its event loop for longer than the limit: a thread
// of its own looks at the time of the last beat, which the main thread gives after each event
// and from a timer while it waits. The report names the event, then the process aborts.
class Watchdog : public QObject {
public:
    explicit Watchdog(int limitMs);
    ~Watchdog() override;

    void beat();
    // The longest gap between two beats seen so far, in milliseconds.
    long longestGapMs() const { return m_longestGap.load(); }

private:
    void watch();
    static long nowMs();

    const int m_limitMs;
    QTimer m_timer;
    std::atomic<long> m_lastBeat;
    std::atomic<long> m_longestGap{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zanto::monkey
