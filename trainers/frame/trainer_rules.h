#pragma once

#include <cstdint>

// The rules every trainer shares that need no window: how a row of bit switches builds its
// byte, which lamp of a row is lit, and the blocking wait of a trainer's clock.
namespace zanto::trainer {

// Ticking switch i sets bit i of its value, clearing it clears bit i; the other bits stay.
constexpr unsigned switchRule(unsigned value, int bit, bool ticked)
{
    const unsigned mask = 1u << bit;
    return ticked ? (value | mask) : (value & ~mask);
}

// Lamp i of a row is lit exactly when bit i of the value is 1.
constexpr bool bitLit(unsigned value, int bit)
{
    return ((value >> bit) & 1u) != 0;
}

// Blocks the calling thread for the given seconds by sleeping: no events are serviced and no
// processor time is spent. It runs on a steady clock, so a change of the wall clock or midnight
// in the middle of a wait neither shortens nor lengthens it. Zero or negative waits return at once.
void Waitsec(double seconds);

} // namespace zanto::trainer
