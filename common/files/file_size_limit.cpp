#include "common/files/file_size_limit.h"

#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace zanto {

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

std::optional<long long> fileSizeLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    if (limit.rlim_cur > static_cast<rlim_t>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    return static_cast<long long>(limit.rlim_cur);
}

} // namespace zanto
