#pragma once

#include <cstdio>
#include <string>

namespace zanto {

// A trace of a program's port exchanges for end-to-end tests and measurements: when the
// environment variable ZANTO_PORT_LOG names a file, each line is appended to it, prefixed by the
// time of the system's monotonic clock in microseconds (one clock for all programs of the
// machine, so traces of two programs can be compared). Unset, nothing is written or opened.
// A line that differs from the one before reaches the file at once; a run of equal lines, the
// steady state of an exchange, at least every 100 ms, so that tracing costs the programs little
// of the CPU time that is measured with it.
class ClipboardTrace {
public:
    ClipboardTrace();
    ~ClipboardTrace();
    ClipboardTrace(const ClipboardTrace &) = delete;
    ClipboardTrace &operator=(const ClipboardTrace &) = delete;

    bool enabled() const { return m_file != nullptr; }
    void line(const std::string &text);

    static long long nowMicroseconds();

private:
    std::FILE *m_file = nullptr;
    std::string m_last;
    long long m_flushedAt = 0;
};

} // namespace zanto
