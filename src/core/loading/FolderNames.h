#pragma once

#include "core/files/FileSystem.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The names in one folder, found without regard to letter case the way locate() finds them, but
// listed once: a load that copies thousands of files does not list the folder per file. Names
// that differ only in letter case (left there by earlier tools) are kept together, so that a copy
// onto one of them can remove the others. The caller notes each entry it adds or removes.
class FolderNames {
public:
    // Throws FileError when the folder is there but cannot be listed: a copy in as written could
    // leave a second file of a name in another letter case.
    FolderNames(FileSystem& files, std::filesystem::path folder);

    // The path of the entry of that name: an exact match first, then one in another case, else
    // the name as written.
    std::filesystem::path locate(std::string_view name) const;
    // The entries whose names differ from that entry's only in letter case.
    std::vector<std::filesystem::path> othersLike(const std::filesystem::path& entry) const;
    void added(const std::filesystem::path& entry);
    void removed(const std::filesystem::path& entry);

private:
    std::filesystem::path folder_;
    std::unordered_set<std::string> exact_;
    std::unordered_map<std::string, std::vector<std::string>> byFolded_;
};
