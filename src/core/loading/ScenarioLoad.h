#pragma once

#include "core/files/FileList.h"
#include "core/loading/ScriptLoader.h"

#include <filesystem>
#include <optional>
#include <string>

// What a choice of a scenario loads, and who follows the load as it goes.

enum class LoadStage { CleaningUp, Loading };

// Told about a load as it goes: the window shows the status text of each stage, the benchmarks
// and the demo generator follow its files.
class RoadObserver : public LoadObserver {
public:
    virtual void stageStarted(LoadStage) {}
    void fileStarted(const std::filesystem::path&, const std::filesystem::path&) override {}
    void patchProgress(const PatchProgress&) override {}
};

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

// The scripts offered for a direct choice: "3*" and "4*" in the script folder, listed. Throws
// FileError when the script folder cannot be listed.
FileList listScripts(FileSystem& files, const std::filesystem::path& store);
