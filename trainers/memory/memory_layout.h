#pragma once

#include "trainers/frame/trainer_layout.h"

// The main memory trainer's window as data: address buttons at the left, the address box and
// the decoder, the nine cells with their lamp rows, and on the right the data bus with the write
// path (upper, into the memory) and the read path (lower, out of it) meeting at the data box.
namespace zanto::memory {

const trainer::Layout &memoryLayout();

inline constexpr const char *kWritePath = "write";
inline constexpr const char *kReadPath = "read";

} // namespace zanto::memory
