/*
 * Lists the scripts offered for a direct choice: names starting with "3" or "4" in the store's
 * Autoscripts folder.
 */
#include "core/loading/ScenarioLoad.h"

#include "core/files/Locate.h"

namespace fs = std::filesystem;

FileList listScripts(FileSystem& files, const fs::path& store)
{
    FileList scripts(files, "3*;4*");
    scripts.setPath(locate(files, store, "Autoscripts"));
    return scripts;
}
