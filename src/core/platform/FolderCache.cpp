#include "core/platform/FolderCache.h"

#include "core/platform/Fence.h"
#include "core/platform/GamePath.h"
#include "core/platform/Problem.h"

#include <algorithm>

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
    return within_.emplace(key, resolvesWithin(folder, base)).first->second;
}

fs::path FolderCache::locate(const fs::path& base, std::string_view relative)
{
    fs::path result = base;
    // Only a link can lead out of the base, and nothing lies below a missing folder: from there
    // on, the path is taken as written without listing or resolving anything more.
    bool looking = true;
    for (const std::string_view part : pathComponents(relative)) {
        if (part.empty() || part == ".")
            continue;
        if (!looking) {
            result /= pathFromUtf8(part);
            continue;
        }
        const std::vector<FolderEntry>& here = entries(result);
        auto found = std::ranges::find(here, part, &FolderEntry::name);
        if (found == here.end()) {
            for (auto entry = here.begin(); entry != here.end(); ++entry) {
                const auto isFolder = [](const FolderEntry& e) { return e.kind == FolderEntry::Kind::Folder; };
                if (sameNameIgnoringCase(entry->name, part)
                    && (found == here.end() || takenBefore(isFolder(*entry), entry->name, isFolder(*found), found->name)))
                    found = entry;
            }
        }
        if (found == here.end()) {
            result /= pathFromUtf8(part);
            looking = false;
            continue;
        }
        result /= pathFromUtf8(found->name);
        if (found->link)
            looking = liesWithin(result, base);
    }
    return result;
}
