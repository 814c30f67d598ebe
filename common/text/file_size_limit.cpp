#include "common/text/file_size_limit.h"

#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace zanto {

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

std::optional<qint64> fileSizeLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    if (limit.rlim_cur > static_cast<rlim_t>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return static_cast<qint64>(limit.rlim_cur);
}

} // namespace zanto
