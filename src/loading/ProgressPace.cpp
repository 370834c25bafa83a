/*
 * due() answers false until next_ is reached, then moves next_ one interval past now; next_ starts
 * at the clock's epoch, so the first call is due.
 */
#include "loading/ProgressPace.h"

ProgressPace::ProgressPace(std::chrono::milliseconds interval) : interval_(interval) {}

bool ProgressPace::due()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < next_)
        return false;
    next_ = now + interval_;
    return true;
}
