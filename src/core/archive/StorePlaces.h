#pragma once

#include "core/files/FileSystem.h"
#include "core/files/FolderCache.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Where the files of archives land in the scenario store, as it is while they are planned (each
// folder listed once), matched to its folders without regard to letter case, as the game on Windows sees them: a folder of the archive lands in the store's
// folder of that name in any case, and folders of the archives whose names differ only in case
// land in one. Of twin script folders in the store (Autoscripts and AutoScripts), files go into
// the one that holds Loaded.txt, else the one spelt Autoscripts.
class StorePlaces {
public:
    StorePlaces(FileSystem& files, std::filesystem::path store);

    // The store's path for a file placed at `place` (folders and name below the store). Throws
    // FileError when a folder on the way cannot be listed.
    std::filesystem::path pathOf(const std::vector<std::string>& place);
    const std::filesystem::path& store() const { return store_; }

private:
    const std::filesystem::path& scriptFolder();

    FileSystem& files_;
    FolderCache folders_;
    std::filesystem::path store_;
    // The first spelling of each folder, by its folded path below the store.
    std::map<std::string, std::string> spellings_;
    std::optional<std::filesystem::path> scripts_;
};
