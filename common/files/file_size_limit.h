#pragma once

#include <cstdint>

#include <optional>

namespace zanto {

// A file-size limit (ulimit -f, as lab machines set one) makes the system send SIGXFSZ to a
// process that writes past it, and that signal ends the process: ZANTO would lose the program in
// its memory with no word said. Every program calls this first thing in main(), so that such a
// write fails with EFBIG instead and the program reports it like any other failed write.
void ignoreFileSizeSignal();

// The process's file-size limit in bytes, or nullopt when there is none.
std::optional<long long> fileSizeLimit();

} // namespace zanto
