#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zanto::monkey {

// The resident memory of this process in bytes (/proc/self/statm), 0 where unknown.
std::size_t residentBytes();
// Bytes the C heap holds in use (mallinfo2), 0 where unknown.
std::size_t heapBytes();

// Memory readings taken at regular event counts over a run, and the verdict on them.
//
// A program may grow while it fills caches (fonts, styled pixmaps, file icons) as long as the
// growth levels off. A leak keeps growing at the rate the leaking events happen. So the first
// quarter of the run (start-up, first windows) is left out, and the run counts as growing when
// even the lowest reading of its last quarter lies more than `tolerance` above the highest one
// of its second quarter: a steady leak puts the whole last quarter above, a cache that has filled
// and readings that swing up and down do not.
class MemoryTrend {
public:
    void add(long events, std::size_t bytes) { m_samples.push_back({events, bytes}); }

    bool enoughSamples() const { return m_samples.size() >= 8; }
    bool keepsGrowing(std::size_t tolerance) const;

    std::size_t first() const { return m_samples.empty() ? 0 : m_samples.front().bytes; }
    std::size_t last() const { return m_samples.empty() ? 0 : m_samples.back().bytes; }
    std::size_t peak() const;
    // The last reading taken at or before `events`, 0 before the first.
    std::size_t at(long events) const;
    // Highest reading of the second quarter and lowest of the last quarter.
    std::size_t secondQuarterHigh() const;
    std::size_t lastQuarterLow() const;

    // "35.1 → 41.0 MB (peak 41.2)"
    std::string summary() const;
    // The lowest reading over the last tenth of the run up to `events`: what stays held, apart
    // from the windows and boxes open at one reading. 0 before the first reading.
    std::size_t floorAt(long events) const;
    // "1.90 MB at 10000, 2.00 MB at 30000 events": floorAt for the given counts the run reached.
    std::string figures(const std::vector<long> &events) const;

private:
    struct Sample {
        long events;
        std::size_t bytes;
    };
    std::vector<Sample> m_samples;
};

} // namespace zanto::monkey
