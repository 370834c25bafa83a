/*
 * Keeps the full paths of one folder's immediate subfolders, read again from the disk on each
 * setPath or refresh and sorted by name before being stored.
 */
#include "platform/FolderList.h"

#include "platform/FileList.h"
#include "platform/GamePath.h"

#include <system_error>

void FolderList::setPath(const std::filesystem::path& path)
{
    path_ = path;
    refresh();
}

void FolderList::refresh()
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload leaves the loop empty for a missing or unreadable folder instead of
    // throwing, so the list is simply cleared.
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is left out rather than stopping the listing.
        if (entry.is_directory(typeError))
            names.push_back(utf8Name(entry.path().filename()));
    }
    sortNames(names);
    reorder(names);
}

void FolderList::reorder(const std::vector<std::string>& names)
{
    entries_.clear();
    // The names are not checked against the disk; each becomes a path under path_ in the order
    // given.
    for (const std::string& name : names)
        entries_.push_back(path_ / pathFromUtf8(name));
}

std::filesystem::path FolderList::entry(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return entries_[std::size_t(index)];
}
