#pragma once

#include "core/files/FileSystem.h"
#include "core/files/Locate.h"

#include <map>
#include <string_view>
#include <vector>

// Folder listings made once for one operation, for locate() to resolve paths through: a script
// that names the same folder a thousand times lists it once.
class FolderCache : public FolderLookup {
public:
    explicit FolderCache(FileSystem& files) : files_(files) {}

    std::optional<FolderEntry> entryNamed(const std::filesystem::path& folder, std::string_view name) override;
    const std::vector<FolderEntry>& entries(const std::filesystem::path& folder) override;
    bool liesWithin(const std::filesystem::path& path, const std::filesystem::path& base) override;

private:
    FileSystem& files_;
    std::map<std::filesystem::path, std::vector<FolderEntry>> listings_;
    std::map<std::pair<std::filesystem::path, std::filesystem::path>, bool> within_;
};
