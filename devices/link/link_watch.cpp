#include "devices/link/link_watch.h"

#include "common/porttext.h"

#include <algorithm>
#include <chrono>

namespace zanto {

namespace {

// Counts over a longer time say nothing of the rate now.
constexpr long long kLongestSampleMs = 1500;
// Shorter samples are too few reads to judge by: they are joined to the next one.
constexpr long long kShortestSampleMs = 100;

} // namespace

LinkWatch::LinkWatch(long long nowMs)
{
    restart(nowMs);
}

void LinkWatch::restart(long long nowMs)
{
    // A device that has just started (or resumed) has not yet had a second to see anything.
    m_lastSign = nowMs;
    m_lastReads = nowMs;
    m_lastTakeBack = nowMs - kTakeBackMs;
    m_fights = 0;
    m_ownHalf.reset();
    m_outputHalf.reset();
    m_readsTotal.reset();
    m_foreign = {};
}

void LinkWatch::exchanged(std::string_view text, std::optional<std::uint8_t> ownHalf,
                          long long nowMs)
{
    if (isValidPortText(text)) {
        const PortBytes bytes = readPortText(text);
        if (m_ownHalf && bytes.input != *m_ownHalf) {
            std::move_backward(m_foreign.begin(), m_foreign.end() - 1, m_foreign.end());
            m_foreign.front() = nowMs;
        }
        if (m_outputHalf && bytes.output != *m_outputHalf)
            m_lastSign = nowMs;
        m_outputHalf = bytes.output;
    }
    if (ownHalf)
        m_ownHalf = ownHalf;
}

void LinkWatch::othersRead(std::uint64_t total, long long nowMs)
{
    if (m_readsTotal && total >= *m_readsTotal) {
        const long long span = nowMs - m_readsAt;
        if (span < kShortestSampleMs)
            return;
        const double perSecond =
            static_cast<double>(total - *m_readsTotal) * 1000.0 / static_cast<double>(span);
        if (span <= kLongestSampleMs && perSecond >= kSimulatorReadsPerSecond) {
            m_lastSign = nowMs;
            m_lastReads = nowMs;
        }
    }
    m_readsTotal = total;
    m_readsAt = nowMs;
}

Link LinkWatch::state(long long nowMs) const
{
    const std::optional<long long> oldest = m_foreign.back();
    if (oldest && nowMs - *oldest < kQuietMs)
        return Link::Crowded;
    return nowMs - m_lastSign < kQuietMs ? Link::Exchanging : Link::Waiting;
}

std::optional<long long> LinkWatch::nextChange(long long nowMs) const
{
    switch (state(nowMs)) {
    case Link::Crowded:
        return *m_foreign.back() + kQuietMs;
    case Link::Exchanging:
        return m_lastSign + kQuietMs;
    case Link::Waiting:
        break;
    }
    return std::nullopt;
}

bool LinkWatch::takeBack(long long nowMs)
{
    if (nowMs - m_lastReads < kTakeBackMs || nowMs - m_lastTakeBack < kTakeBackMs)
        return false;
    m_lastTakeBack = nowMs;
    return true;
}

bool LinkWatch::takeBackFromOther(long long nowMs)
{
    m_fights = nowMs - m_lastTakeBack < kAnswerMs ? m_fights + 1 : 0;
    if (m_fights >= kFightsToStop)
        return false;
    m_lastTakeBack = nowMs;
    return true;
}

long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char *linkName(std::optional<Link> link)
{
    if (!link)
        return "unknown";
    switch (*link) {
    case Link::Exchanging:
        return "exchanging";
    case Link::Waiting:
        return "waiting";
    case Link::Crowded:
        return "crowded";
    }
    return "unknown";
}

} // namespace zanto
