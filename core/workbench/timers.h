#pragma once

namespace zanto {

// The periods of every timer that the machine's run and its devices keep, in milliseconds: the
// simulator's Timer1 (one phase per tick in automatic mode) and port tick (Timer2), the pad's and
// the plant's Timer1. The windows, the page and the grader all count time in these.
inline constexpr long long kTimer1Ms = 5;
inline constexpr long long kPortTickMs = 10;
inline constexpr long long kPadTickMs = 10;
inline constexpr long long kPlantTickMs = 200;

} // namespace zanto
