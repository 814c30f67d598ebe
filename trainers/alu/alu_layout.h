#pragma once

#include "trainers/frame/trainer_layout.h"

// The ALU trainer's window as data: accumulator and data switches above the ALU, the
// instruction register, decoder and controller at the right, the flag register beside the ALU,
// the result below it and the clock at the bottom left.
namespace zanto::alu {

const trainer::Layout &aluLayout();

inline constexpr const char *kOperandPath = "operand";
inline constexpr const char *kFlagPath = "flag";

} // namespace zanto::alu
