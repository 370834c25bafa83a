#pragma once

#include "core/loading/LoadRecord.h"
#include "core/loading/ScenarioLoad.h"
#include "core/base/Outcome.h"

#include <optional>
#include <string>
#include <vector>

// The road that every choice of a scenario takes: check the script, clean up unless told not
// to, load, copy the date set, make it all durable, record it. The load operations run it inside
// their undo recording; the window and the command line tell the player what it reports.

// Done once the record says that nothing is loaded.
struct CleanUpOutcome : Outcome {
    std::vector<std::string> deleted = {};
    // The matching files still there afterwards: the spared ones and any that could not go.
    std::vector<std::string> left = {};
};

// Deletes the loose scenario files of the game folder and empties the load record.
CleanUpOutcome cleanUp(FileSystem& files, const LoadPlaces& places);

// Done once the script was read and its folders gone through (some parts may have been passed
// over, and the record may not have been written; the reports say).
struct LoadOutcome : Outcome {
    // The script the load was asked for.
    std::string script = {};
    std::optional<CleanUpOutcome> cleanUp = {};
    bool pnamesLoaded = false;
    // The record written for this load; none when it could not be written.
    std::optional<LoadRecord> recorded = {};
};

// Refuses, before anything is cleaned up, a script that is not in the script folder.
LoadOutcome loadScenario(FileSystem& files, const LoadPlaces& places, const ScenarioLoad& load, RoadObserver& observer);

// A script chosen from the script list.
LoadOutcome loadDirectScript(FileSystem& files, const LoadPlaces& places, const std::string& script, bool cleanUpFirst,
                             RoadObserver& observer);
