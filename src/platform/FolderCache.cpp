/*
 * Resolves Windows-style relative paths below a base folder one component at a time, from cached
 * folder listings. Each folder's listing is read once and kept in listings_, and each within-base
 * answer is kept in within_, so repeated lookups touch the disk only for folders not yet seen.
 * Inside each folder an exact name match is tried first, then a match ignoring case.
 */
#include "platform/FolderCache.h"

#include "platform/Fence.h"
#include "platform/GamePath.h"
#include "platform/Problem.h"

#include <algorithm>

// A folder that cannot be listed is stored with an empty listing, so later calls for it return
// that empty listing without trying the disk again.
const std::vector<FolderEntry>& FolderCache::entries(const fs::path& folder)
{
    const auto found = listings_.find(folder);
    if (found != listings_.end())
        return found->second;
    std::vector<FolderEntry> listed;
    try {
        listed = files_.list(folder);
    } catch (const FileError&) {
        // Not there, or not readable: it holds nothing to copy or to find.
    }
    return listings_.emplace(folder, std::move(listed)).first->second;
}

bool FolderCache::liesWithin(const fs::path& folder, const fs::path& base)
{
    const auto key = std::make_pair(folder, base);
    const auto found = within_.find(key);
    if (found != within_.end())
        return found->second;
    // The answer for each (folder, base) pair is computed once; a folder equal to its base counts
    // as within it without asking resolvesWithin.
    return within_.emplace(key, folder == base || resolvesWithin(folder, base)).first->second;
}

fs::path FolderCache::locate(const fs::path& base, std::string_view relative)
{
    static const std::vector<FolderEntry> unlisted;
    fs::path result = base;
    for (const std::string_view part : pathComponents(relative)) {
        if (part.empty() || part == ".")
            continue;
        // Folders outside the base are never listed, so each remaining component is appended
        // exactly as written.
        const std::vector<FolderEntry>& here = liesWithin(result, base) ? entries(result) : unlisted;
        const auto named = [&](auto same) {
            return std::ranges::find_if(here, [&](const FolderEntry& entry) { return same(entry.name, part); });
        };
        // The exact match wins: with both "Data" and "data" present, "data" resolves to "data",
        // and only a missing exact name falls back to the first entry equal ignoring case.
        auto found = named([](std::string_view a, std::string_view b) { return a == b; });
        if (found == here.end())
            found = named(sameNameIgnoringCase);
        result /= found == here.end() ? pathFromUtf8(part) : pathFromUtf8(found->name);
    }
    return result;
}
