/*
 * Judges an Outcome and turns an exception that stopped an operation into a report.
 */
#include "core/base/Outcome.h"

#include <algorithm>

bool Outcome::succeeded() const
{
    // Any report that is more than notes makes it fail, even when done.
    return done && std::ranges::all_of(reports, &Report::onlyNotes);
}

Report unfinished(const FileError& error)
{
    return {"The operation could not be finished.", {error.problem()}};
}

Report unfinished(const std::exception& error)
{
    return {std::string("The operation could not be finished: ") + error.what(), {}};
}
