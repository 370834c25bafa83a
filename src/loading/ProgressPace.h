#pragma once

#include <chrono>

// Keeps progress displays to a pace the eye can follow: due() answers true at most once per
// interval, and at its first call.
class ProgressPace {
public:
    explicit ProgressPace(std::chrono::milliseconds interval = std::chrono::milliseconds(40));
    bool due();

private:
    std::chrono::steady_clock::duration interval_;
    std::chrono::steady_clock::time_point next_{};
};
