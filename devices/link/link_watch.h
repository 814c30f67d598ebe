#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zanto {

// What a device can tell of the far side of its exchange.
enum class Link {
    Exchanging, // the simulator rewrites the clipboard
    Waiting,    // no sign of the simulator for a second: it is closed, or its exchange is off
    Crowded,    // another program keeps writing the device's half: two devices at once
};

// A device's judgement of its exchange, from what it sees of the clipboard; times in ms on one
// steady clock. The exchange itself is not changed by it.
//
// The simulator shows itself in two ways. It is the only program that changes the output half
// (characters 9 to 16) while keeping the device's half; and while the device holds the clipboard,
// the simulator's 10 ms port tick reads the device's text a hundred times a second, where another
// device reads it at most on each change. But a simulator that holds the clipboard itself reads
// its own text, and writes only when its output port changes; so a device that finds its text
// held by another program takes the clipboard back (takeBack, takeBackFromOther), and the
// simulator's reads come to it again.
//
// A device half other than the one the device wrote means that another program wrote one. The
// simulator does so once at most when the device writes between its read and its write; a second
// device does so on every exchange.
class LinkWatch {
public:
    static constexpr long long kQuietMs = 1000;   // no sign for this long: waiting
    static constexpr long long kTakeBackMs = 400; // no reads for this long: take the clipboard back
    static constexpr double kSimulatorReadsPerSecond = 10;
    static constexpr int kCrowdedWrites = 3; // foreign device halves within kQuietMs

    explicit LinkWatch(long long nowMs);

    // An exchange read `text` and wrote back `ownHalf` as the device's half (nullopt: wrote
    // nothing). A text that is not a port text tells nothing.
    void exchanged(std::string_view text, std::optional<std::uint8_t> ownHalf, long long nowMs);
    // The port's count of reads by other programs, taken now.
    void othersRead(std::uint64_t total, long long nowMs);
    // Starts again as at construction (the exchange was stopped for a while).
    void restart(long long nowMs);

    Link state(long long nowMs) const;
    // When state() changes next if nothing is seen meanwhile; nullopt while waiting, which lasts
    // until something is seen.
    std::optional<long long> nextChange(long long nowMs) const;
    // Whether the device, not holding the clipboard, should put its text there as its own now.
    // True at most once per kTakeBackMs, and only when no reads by others have been seen for
    // that long.
    bool takeBack(long long nowMs);
    // The same while waiting, when another program has just put the device's own text on the
    // clipboard: a simulator that comes back, or another device with the same half. Two devices
    // would take it from each other for ever; one that takes it within kAnswerMs of the device's
    // own taking is taken from only kFightsToStop times.
    bool takeBackFromOther(long long nowMs);
    static constexpr long long kAnswerMs = 100;
    static constexpr int kFightsToStop = 3;

private:
    long long m_lastSign = 0;  // the last sign of the simulator
    long long m_lastReads = 0; // the last time others read our text at the simulator's rate
    long long m_lastTakeBack = 0;
    int m_fights = 0;
    std::optional<std::uint8_t> m_ownHalf;     // what we last wrote
    std::optional<std::uint8_t> m_outputHalf;  // the output half last seen
    std::optional<std::uint64_t> m_readsTotal; // the count at m_readsAt
    long long m_readsAt = 0;
    // Times of the latest foreign device halves, newest first.
    std::array<std::optional<long long>, kCrowdedWrites> m_foreign{};
};

// The watch's clock in the windows: milliseconds of the steady clock.
long long steadyMs();

// The state's name in the exchange trace: "exchanging", "waiting", "crowded", or "unknown" when
// nothing is known.
const char *linkName(std::optional<Link> link);

} // namespace zanto
