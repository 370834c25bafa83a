/*
 * Keeps the subfolders of one folder as two parallel vectors, names and full paths, which
 * reorder() always rebuilds together from one list of names. setPath() and refresh() read the
 * folder again through the FileSystem, keep only folders that are not hidden and whose names
 * hasControlCharacters rejects not, sort those names, and hand them to reorder().
 */
#include "core/files/FolderList.h"

#include "core/files/FileList.h"
#include "core/files/FileSystem.h"
#include "core/base/GamePath.h"

void FolderList::setPath(const std::filesystem::path& path)
{
    path_ = path;
    refresh();
}

void FolderList::refresh()
{
    // Clears both lists first, so that if the listing throws, no subfolders of the earlier reading
    // are left standing.
    reorder({});
    std::vector<std::string> names;
    for (const FolderEntry& entry : files_->list(path_)) {
        if (entry.kind == FolderEntry::Kind::Folder && !entry.hidden && !hasControlCharacters(entry.name))
            names.push_back(entry.name);
    }
    sortNames(names);
    reorder(names);
}

void FolderList::reorder(const std::vector<std::string>& names)
{
    names_ = names;
    entries_.clear();
    entries_.reserve(names.size());
    for (const std::string& name : names)
        entries_.push_back(path_ / pathFromUtf8(name));
}

std::filesystem::path FolderList::entry(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return entries_[std::size_t(index)];
}
