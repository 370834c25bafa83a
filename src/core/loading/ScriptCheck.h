#pragma once

#include "core/loading/StoreFindings.h"
#include "core/files/FileSystem.h"
#include "core/files/LoadPlaces.h"

#include <vector>

// Reads scripts of the script folder as a load does, changing nothing, and adds to `findings`
// their lines that name no folder (ScriptLines), the patch files of the folders they load that
// are malformed or do not fit the eaw.exe the load would meet (PatchFiles, each patch file once
// per size of eaw.exe), and patch files of one name that two of their folders bring
// (PatchFilesTwice). Folders and patch files shared by many scripts are read once.
void checkScripts(FileSystem& files, const LoadPlaces& places, const std::vector<std::filesystem::path>& scripts,
                  StoreFindings& findings);
