#pragma once

#include "common/files/file_size_limit.h"

#include <sys/resource.h>

namespace zanto {

// Lowers the process's file-size limit for the life of the object, as `ulimit -f` does on a lab
// machine: a write beyond it fails with EFBIG (the signal is ignored, as every program does).
// restore() gives the old limit back early, for checks that write the expected file themselves.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ignoreFileSizeSignal();
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { restore(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    void restore() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

} // namespace zanto
