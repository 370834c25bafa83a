#pragma once

#include "core/loading/StoreFindings.h"
#include "core/platform/FileSystem.h"
#include "core/platform/LoadPlaces.h"

#include <vector>

// Reads scripts of the script folder as a load does, changing nothing, and adds to `findings`
// their lines that name no folder (ScriptLines), the patch files of the folders they load that
// are malformed or do not fit the eaw.exe the load would meet (PatchFiles, each patch file once
// per size of eaw.exe), and patch files of one name that two of their folders bring
// (PatchFilesTwice). Folders and patch files shared by many scripts are read once.
void checkScripts(FileSystem& files, const LoadPlaces& places, const std::vector<fs::path>& scripts,
                  StoreFindings& findings);
