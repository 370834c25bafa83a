#pragma once

#include "core/platform/FileSystem.h"

#include <map>
#include <string_view>
#include <vector>

// Folder listings made once for one operation, and Windows-style relative paths resolved through
// them without regard to letter case, the way locate() resolves them on the disk: a script that
// names the same folder a thousand times lists it once.
class FolderCache {
public:
    explicit FolderCache(FileSystem& files) : files_(files) {}

    // The folder's entries; a folder that cannot be listed has none.
    const std::vector<FolderEntry>& entries(const fs::path& folder);
    // Lists only folders that lie inside `base` once links are resolved: from a link that leads
    // out of it on, the path is taken as written.
    fs::path locate(const fs::path& base, std::string_view relative);

private:
    bool liesWithin(const fs::path& folder, const fs::path& base);

    FileSystem& files_;
    std::map<fs::path, std::vector<FolderEntry>> listings_;
    std::map<std::pair<fs::path, fs::path>, bool> within_;
};
