#pragma once

#include "trainers/frame/trainer_layout.h"

namespace zanto {

// The register trainer's window: switches and LED row above the data bus, the eight D
// flip-flops below it, the tri-state buffer on the way back up.
const trainer::Layout &registerLayout();

} // namespace zanto
