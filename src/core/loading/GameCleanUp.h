#pragma once

#include "core/files/FileList.h"
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"

#include <string>
#include <string_view>
#include <vector>

// The loose scenario files of a game folder: 30 extensions and three bare names.
extern const std::string_view cleanUpPattern;

// Whether a file that matches the clean-up pattern is kept all the same (compared upper-cased).
bool isSparedName(std::string_view name);

struct CleanUpResult {
    std::vector<std::string> deleted;
    // Files that could not be deleted; the clean-up went on without them.
    Problems problems;
};

// Points `lister` at `gameFolder` with the clean-up pattern and deletes every listed file that
// is not spared, in list order. Subfolders, hidden files and unmatched names are never touched.
// Afterwards `lister` lists what is left of the matching files (nothing, when the folder cannot
// be listed again). Throws FileError, with nothing deleted, when the game folder cannot be listed.
CleanUpResult cleanGameFolder(FileSystem& files, FileList& lister, const std::filesystem::path& gameFolder);
