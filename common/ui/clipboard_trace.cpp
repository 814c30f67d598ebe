#include "common/ui/clipboard_trace.h"

#include <chrono>
#include <cstdlib>

namespace zanto {

ClipboardTrace::ClipboardTrace()
{
    const char *path = std::getenv("ZANTO_PORT_LOG");
    if (!path || !*path)
        return;
    m_file = std::fopen(path, "a");
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, 64 * 1024);
}

ClipboardTrace::~ClipboardTrace()
{
    if (m_file)
        std::fclose(m_file);
}

void ClipboardTrace::line(const std::string &text)
{
    if (!m_file)
        return;
    constexpr long long kFlushEveryUs = 100'000;
    const long long now = nowMicroseconds();
    std::fprintf(m_file, "%lld %s\n", now, text.c_str());
    if (text != m_last || now - m_flushedAt >= kFlushEveryUs) {
        std::fflush(m_file);
        m_flushedAt = now;
        m_last = text;
    }
}

long long ClipboardTrace::nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace zanto
