#pragma once

#include "trainers/frame/trainer_layout.h"


namespace zanto {

// The I/O port trainer's window: the address choice and the decoder at the top, the data bus
// across the middle, the input port's switches below it on the left and the output port's
// flip-flops on the right. Path groups "input" and "output".
const trainer::Layout &portLayout();

inline constexpr const char *kInputPath = "input";
inline constexpr const char *kOutputPath = "output";

// The group frame of the three address option buttons, and the buttons in it.
inline constexpr trainer::Rect kAddressFrame{20, 48, 150, 112};
constexpr trainer::Rect kAddressOption(int i)
{
    return {kAddressFrame.x + 12, kAddressFrame.y + 24 + 28 * i, 130, 22};
}

} // namespace zanto
