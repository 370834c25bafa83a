#pragma once

#include "core/platform/FileSystem.h"
#include "core/platform/Locate.h"

#include <map>
#include <string_view>
#include <vector>

// Folder listings made once for one operation, for locate() to resolve paths through: a script
// that names the same folder a thousand times lists it once.
class FolderCache : public FolderLookup {
public:
    explicit FolderCache(FileSystem& files) : files_(files) {}

    std::optional<FolderEntry> entryNamed(const fs::path& folder, std::string_view name) override;
    const std::vector<FolderEntry>& entries(const fs::path& folder) override;
    bool liesWithin(const fs::path& path, const fs::path& base) override;

private:
    FileSystem& files_;
    std::map<fs::path, std::vector<FolderEntry>> listings_;
    std::map<std::pair<fs::path, fs::path>, bool> within_;
};
