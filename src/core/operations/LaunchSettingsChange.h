#pragma once

#include "core/base/Outcome.h"
#include "core/host/LaunchSettings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A change of the launch settings kept for a game folder: each part given replaces what is kept,
// a part not given stays as it is.
struct LaunchSettingsChange {
    // The Wine program's absolute path; empty: "wine" found on PATH.
    std::optional<std::string> wine;
    // Each "NAME=VALUE", in place of the variables kept; empty texts are passed over.
    std::optional<std::vector<std::string>> environment;
    // WINEDLLOVERRIDES ("ddraw=n,b"); empty: none.
    std::optional<std::string> dllOverrides;

    bool changesNothing() const { return !wine && !environment && !dllOverrides; }
};

// The launch settings kept for the game folder after the operation.
struct LaunchSettingsOutcome : Outcome {
    LaunchSettings settings;
};

// The launch settings of the game folder, changed as `change` says and kept in the player's
// settings; a change that changes nothing only reads them, and creates nothing anywhere. A change
// whose settings cannot be used (launchSettingsProblems()) is refused, and what was kept stays.
LaunchSettingsOutcome launchSettings(const std::filesystem::path& gameFolder, const LaunchSettingsChange& change = {});
