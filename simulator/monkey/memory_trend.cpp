#include "simulator/monkey/memory_trend.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <malloc.h>
#include <unistd.h>

namespace zanto::monkey {

std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t heapBytes()
{
    return mallinfo2().uordblks;
}

bool MemoryTrend::keepsGrowing(std::size_t tolerance) const
{
    if (!enoughSamples())
        return false;
    return lastQuarterLow() > secondQuarterHigh() + tolerance;
}

std::size_t MemoryTrend::peak() const
{
    std::size_t high = 0;
    for (const Sample &sample : m_samples)
        high = std::max(high, sample.bytes);
    return high;
}

std::size_t MemoryTrend::at(long events) const
{
    std::size_t bytes = 0;
    for (const Sample &sample : m_samples) {
        if (sample.events > events)
            break;
        bytes = sample.bytes;
    }
    return bytes;
}

std::size_t MemoryTrend::floorAt(long events) const
{
    const long from = events - events / 10;
    std::size_t low = at(events);
    for (const Sample &sample : m_samples)
        if (sample.events >= from && sample.events <= events)
            low = std::min(low, sample.bytes);
    return low;
}

std::size_t MemoryTrend::secondQuarterHigh() const
{
    const std::size_t n = m_samples.size();
    std::size_t high = 0;
    for (std::size_t i = n / 4; i < n / 2; ++i)
        high = std::max(high, m_samples[i].bytes);
    return high;
}

std::size_t MemoryTrend::lastQuarterLow() const
{
    const std::size_t n = m_samples.size();
    if (n == 0)
        return 0;
    std::size_t low = m_samples.back().bytes;
    for (std::size_t i = n - n / 4; i < n; ++i)
        low = std::min(low, m_samples[i].bytes);
    return low;
}

std::string MemoryTrend::summary() const
{
    char text[120];
    std::snprintf(text, sizeof text, "%.1f -> %.1f MB (peak %.1f)", first() / 1048576.0,
                  last() / 1048576.0, peak() / 1048576.0);
    return text;
}

std::string MemoryTrend::figures(const std::vector<long> &events) const
{
    std::string out;
    for (long count : events) {
        if (m_samples.empty() || m_samples.back().events < count)
            break;
        char text[60];
        std::snprintf(text, sizeof text, "%s%.2f MB at %ld", out.empty() ? "" : ", ",
                      floorAt(count) / 1048576.0, count);
        out += text;
    }
    return out.empty() ? out : out + " events";
}

} // namespace zanto::monkey
