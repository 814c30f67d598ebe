#include "trainers/frame/trainer_rules.h"

#include <chrono>
#include <thread>

namespace zanto::trainer {

void Waitsec(double seconds)
{
    if (!(seconds > 0))
        return;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
    // sleep_until may wake early on a signal; the reading must no longer be below the end.
    while (Clock::now() < end)
        std::this_thread::sleep_until(end);
}

} // namespace zanto::trainer
