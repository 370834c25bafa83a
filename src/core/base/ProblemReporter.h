#pragma once

#include "core/base/Problem.h"

#include <string>

// The one channel through which the program tells the player that something went wrong, and asks
// before doing what the player did not ask for.
class ProblemReporter {
public:
    virtual ~ProblemReporter() = default;
    // `summary` says what could not be done; `details` lists each problem behind it.
    virtual void report(const std::string& summary, const Problems& details) = 0;
    // Whether to do what `question` offers; `action` names the answer that does it. Where no one
    // can answer, nothing is done.
    virtual bool ask(const std::string& question, [[maybe_unused]] const std::string& action)
    {
        report(question, {});
        return false;
    }
};
