/*
 * Keeps one folder's names in two indexes: `exact_` holds the names as they are, and `byFolded_`
 * groups them by their folded form. The folder is listed once, in the constructor. After that the
 * indexes change only through added() and removed().
 */
#include "core/loading/FolderNames.h"

#include "core/base/GamePath.h"
#include "core/files/Locate.h"

#include <algorithm>

namespace fs = std::filesystem;

FolderNames::FolderNames(FileSystem& files, fs::path folder) : folder_(std::move(folder))
{
    for (const FolderEntry& entry : entriesOrNone(files, folder_))
        added(folder_ / pathFromUtf8(entry.name));
}

fs::path FolderNames::locate(std::string_view name) const
{
    const std::string written(name);
    // A name that is there exactly is returned as written; only a name that is not there at all is
    // looked for in another case.
    if (!exact_.contains(written)) {
        const auto found = byFolded_.find(foldedName(name));
        // The same name whatever the order of the listing.
        if (found != byFolded_.end() && !found->second.empty())
            return folder_ / pathFromUtf8(std::ranges::min(found->second));
    }
    return folder_ / pathFromUtf8(name);
}

std::vector<fs::path> FolderNames::othersLike(const fs::path& entry) const
{
    const std::string name = utf8Name(entry.filename());
    std::vector<fs::path> others;
    const auto found = byFolded_.find(foldedName(name));
    if (found == byFolded_.end())
        return others;
    for (const std::string& other : found->second) {
        if (other != name)
            others.push_back(folder_ / pathFromUtf8(other));
    }
    return others;
}

void FolderNames::added(const fs::path& entry)
{
    const std::string name = utf8Name(entry.filename());
    if (!exact_.insert(name).second)
        return;
    byFolded_[foldedName(name)].push_back(name);
}

void FolderNames::removed(const fs::path& entry)
{
    const std::string name = utf8Name(entry.filename());
    if (exact_.erase(name) == 0)
        return;
    // The group may be left empty in the map, and locate() passes over an empty group.
    std::vector<std::string>& names = byFolded_[foldedName(name)];
    std::erase(names, name);
}
