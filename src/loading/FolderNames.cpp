/*
 * Finds the entries of one folder by name without regard to letter case, using a single listing
 * taken at construction and kept current by added(). exact_ holds names as written, and byFolded_
 * maps each folded name to the first entry seen with it.
 */
#include "loading/FolderNames.h"

#include "platform/GamePath.h"

#include <system_error>

FolderNames::FolderNames(std::filesystem::path folder) : folder_(std::move(folder))
{
    std::error_code error;
    // An unreadable folder gives an empty listing, so locate then returns names as written.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        added(entry.path());
}

std::filesystem::path FolderNames::locate(std::string_view name) const
{
    const std::string written(name);
    // An exact match wins even when another entry folds to the same name.
    if (!exact_.contains(written)) {
        const auto found = byFolded_.find(foldedName(name));
        if (found != byFolded_.end())
            return folder_ / pathFromUtf8(found->second);
    }
    return folder_ / pathFromUtf8(name);
}

void FolderNames::added(const std::filesystem::path& entry)
{
    const std::string name = utf8Name(entry.filename());
    exact_.insert(name);
    // try_emplace keeps the first entry for a folded name; later entries that fold alike are found
    // only by exact match.
    byFolded_.try_emplace(foldedName(name), name);
}
