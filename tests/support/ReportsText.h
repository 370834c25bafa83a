#pragma once

#include "core/base/Problem.h"

#include <string>

// Every report as the player reads it, one after another: for searching in a test's failure.
inline std::string reportsText(const Reports& reports)
{
    std::string text;
    for (const Report& report : reports)
        text += report.summary + "\n" + describe(report.details) + "\n";
    return text;
}
