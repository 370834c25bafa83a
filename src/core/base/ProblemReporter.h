#pragma once

#include "core/base/Problem.h"

#include <string>

// The one channel through which the program tells the player that something went wrong.
class ProblemReporter {
public:
    virtual ~ProblemReporter() = default;
    // `summary` says what could not be done; `details` lists each problem behind it.
    virtual void report(const std::string& summary, const Problems& details) = 0;
};
