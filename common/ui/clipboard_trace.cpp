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
        std::setvbuf(m_file, nullptr, _IOLBF, 4096);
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
    std::fprintf(m_file, "%lld %s\n", nowMicroseconds(), text.c_str());
}

long long ClipboardTrace::nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace zanto
