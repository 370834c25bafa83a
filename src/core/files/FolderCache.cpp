/*
 * Caches folder listings and answers to whether a path lies within a base, each in a map. Repeated
 * lookups through one FolderCache then ask the FileSystem and resolvesWithin only once per folder
 * or per pair.
 */
#include "core/files/FolderCache.h"

#include "core/files/Fence.h"

#include <algorithm>

namespace fs = std::filesystem;

std::optional<FolderEntry> FolderCache::entryNamed(const fs::path& folder, std::string_view name)
{
    // Going through entries means the folder is listed at most once; the entry found is returned
    // as a copy.
    const std::vector<FolderEntry>& here = entries(folder);
    const auto found = std::ranges::find(here, name, &FolderEntry::name);
    return found == here.end() ? std::nullopt : std::optional<FolderEntry>(*found);
}

const std::vector<FolderEntry>& FolderCache::entries(const fs::path& folder)
{
    const auto found = listings_.find(folder);
    if (found != listings_.end())
        return found->second;
    // Whatever entriesOrNone returns is stored, so the folder is never listed again while the
    // cache lives; references stay valid because std::map never moves its elements.
    return listings_.emplace(folder, entriesOrNone(files_, folder)).first->second;
}

bool FolderCache::liesWithin(const fs::path& path, const fs::path& base)
{
    const auto key = std::make_pair(path, base);
    const auto found = within_.find(key);
    if (found != within_.end())
        return found->second;
    return within_.emplace(key, resolvesWithin(path, base)).first->second;
}
