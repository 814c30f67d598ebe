#pragma once

#include "trainers/frame/trainer_layout.h"

namespace zanto {

// The window of the program counter and the instruction register: the instruction register at
// the top, the program counter below it, "+1" on the right. Path groups "countup" and "jump".
const trainer::Layout &counterLayout();

inline constexpr const char *kCountUpPath = "countup";
inline constexpr const char *kJumpPath = "jump";

} // namespace zanto
