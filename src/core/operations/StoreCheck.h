#pragma once

#include "core/loading/StoreFindings.h"
#include "core/files/FileSystem.h"
#include "core/files/LoadPlaces.h"
#include "core/base/Outcome.h"

// Done whenever the check ran to its end; reports one problem summary when it found any.
struct StoreCheck : Outcome {
    StoreFindings findings = {};
};

// Reads the whole scenario store the way loads would and tells what is wrong with it, changing
// nothing: the listed scripts and the season scripts that the date sets and the career saves of
// Savedata ask for (their lines, patch files, patch files two folders bring), season scripts
// missing, date sets not named by a date, music sets of VK.ini without a folder, and names that
// differ only in letter case in any folder of the store.
StoreCheck checkScenarioStore(FileSystem& files, const LoadPlaces& places);
