#pragma once

#include "core/base/Outcome.h"
#include "core/files/FileSystem.h"
#include "core/files/LoadPlaces.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// What installing archives brings into the scenario store, found before the first file lands; a
// dry run shows the same plan that the install then carries out. Names are relative to the game
// folder, "/" separated.
struct InstallPlan {
    struct LeftOut {
        std::string name;
        std::string why;
    };
    struct Archive {
        // The archive's file name, as the player named it.
        std::string name;
        // How its layout was recognised: "game folder", "scenario store" or "loose scripts".
        std::string layout;
        // Listed scripts (3... and 4...) that were not in the store before.
        std::vector<std::string> scripts;
        std::vector<std::string> folders;
        std::vector<std::string> added;
        // Files of the store that the archive brings different contents for: conflicts.
        std::vector<std::string> replaced;
        // Files already in the store as the archive has them: left as they are.
        std::size_t identical = 0;
        // What lies at the archive's top and is not installed, and why.
        std::vector<LeftOut> leftOut;
    };
    std::vector<Archive> archives;
};

struct InstallOutcome : Outcome {
    InstallPlan plan = {};
};

// Installs scenario archives (zip, 7z, rar, tar with gzip, bzip2 or xz), each a regular file the
// player names, opened once, into the scenario store as one undoable change. Each archive is read
// whole and judged before anything lands: a hostile entry, a layout that is not a scenario's, or
// a bomb refuses it, and the whole change, with nothing written. Files that would replace
// different ones already in the store are conflicts: without `replace` they refuse the change.
InstallOutcome installArchives(FileSystem& files, const LoadPlaces& places, const std::vector<std::filesystem::path>& archives,
                               bool replace);

// The same install run on a file system that only plans it: its plan and what it would tell.
InstallOutcome previewArchiveInstall(FileSystem& files, const LoadPlaces& places,
                                     const std::vector<std::filesystem::path>& archives, bool replace);
