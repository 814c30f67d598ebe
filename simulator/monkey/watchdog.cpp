#include "simulator/monkey/watchdog.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace zanto::monkey {

namespace {

char g_context[600] = "starting";

void writeText(const char *text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void onCrash(int signal)
{
    writeText("\nmonkey: CRASH (");
    writeText(strsignal(signal));
    writeText(") at ");
    writeText(g_context);
    writeText("\n");
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void onStageTimeout(int)
{
    writeText("\nmonkey: HANG at ");
    writeText(g_context);
    writeText("\n");
    std::_Exit(3);
}

} // namespace

void limitStage(unsigned seconds)
{
    std::signal(SIGALRM, onStageTimeout);
    alarm(seconds);
}

void setContext(const char *text)
{
    std::snprintf(g_context, sizeof g_context, "%s", text);
}

void reportCrashes()
{
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, onCrash);
}

Watchdog::Watchdog(int limitMs, int roundLimitMs)
    : m_limitMs(limitMs), m_roundLimitMs(roundLimitMs), m_roundEnd(nowMs()), m_lastBeat(nowMs())
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &Watchdog::beat);
    m_timer.start();
    m_thread = std::thread([this] { watch(); });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

long Watchdog::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Watchdog::beat()
{
    const long now = nowMs();
    const long gap = now - m_lastBeat.exchange(now);
    if (gap > m_longestGap.load())
        m_longestGap.store(gap);
}

void Watchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; })) {
        const long now = nowMs();
        const long silent = now - m_lastBeat.load();
        const long held = now - m_roundEnd.load();
        if (silent > m_limitMs || held > m_roundLimitMs) {
            char text[160];
            if (silent > m_limitMs)
                std::snprintf(text, sizeof text, "\nmonkey: HANG: no answer for %ld ms at ", silent);
            else
                std::snprintf(text, sizeof text,
                              "\nmonkey: HANG: held %ld ms in an event loop nested in the "
                              "current one, events answered meanwhile, at ",
                              held);
            writeText(text);
            writeText(g_context);
            writeText("\n");
            std::_Exit(3);
        }
    }
}

} // namespace zanto::monkey
