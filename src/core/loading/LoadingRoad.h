#pragma once

#include "core/loading/LoadRecord.h"
#include "core/loading/ScriptLoader.h"
#include "core/base/Outcome.h"

#include <optional>
#include <string>
#include <vector>

// The road that every choice of a scenario takes: check the script, clean up unless told not
// to, load, copy the date set, make it all durable, record it. The operations run it; the window
// and the command line tell the player what it reports.

enum class LoadStage { CleaningUp, Loading };

// Told about a load as it goes: the window shows the status text of each stage, the benchmarks
// and the demo generator follow its files.
class RoadObserver : public LoadObserver {
public:
    virtual void stageStarted(LoadStage) {}
    void fileStarted(const std::filesystem::path&, const std::filesystem::path&) override {}
    void patchProgress(const PatchProgress&) override {}
};

// Done once the record says that nothing is loaded.
struct CleanUpOutcome : Outcome {
    std::vector<std::string> deleted = {};
    // The matching files still there afterwards: the spared ones and any that could not go.
    std::vector<std::string> left = {};
};

// Deletes the loose scenario files of the game folder and empties the load record.
CleanUpOutcome cleanUp(FileSystem& files, const LoadPlaces& places);

struct ScenarioLoad {
    std::string script;
    bool cleanUpFirst = true;
    // False when the script is loaded already and only the date set is to be copied.
    bool loadScript = true;
    // The date set copied after the script, when one is.
    std::optional<std::filesystem::path> dateSet = {};
    // What line 2 of the record names.
    std::string recordedDateSet = {};
};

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

// The scripts offered for a direct choice: "3*" and "4*" in the script folder, listed.
FileList listScripts(FileSystem& files, const std::filesystem::path& store);
