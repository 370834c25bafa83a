/*
 * Keeps the names of plain files in one folder that match a wildcard pattern, sorted. setPath and
 * setPattern store their value and then call refresh, which rebuilds the list from the
 * FileSystem's listing. Because the list is cleared before the folder is read, a listing that
 * throws FileError leaves the list empty rather than stale.
 */
#include "core/files/FileList.h"

#include "core/files/FileSystem.h"
#include "core/base/GamePath.h"
#include "core/base/Problem.h"
#include "core/base/Wildcard.h"

#include <algorithm>
#include <numeric>
#include <tuple>

FileList::FileList(FileSystem& files, std::string pattern) : files_(&files), pattern_(std::move(pattern)) {}

void FileList::setPath(const std::filesystem::path& path)
{
    path_ = path;
    refresh();
}

void FileList::setPattern(const std::string& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileList::refresh()
{
    entries_.clear();
    // A list without a path lists nothing, and reads nothing.
    if (path_.empty())
        return;
    const std::vector<FolderEntry> listed = files_->list(path_);
    // The pattern text is parsed once per refresh, not once per entry.
    const WildcardPatterns patterns(pattern_);
    for (const FolderEntry& entry : listed) {
        if (entry.kind == FolderEntry::Kind::File && !entry.hidden && !hasControlCharacters(entry.name)
            && patterns.matches(entry.name))
            entries_.push_back(entry.name);
    }
    sortNames(entries_);
}

std::string FileList::entry(int index) const
{
    // With three names, an index of 3 or -1 returns an empty string rather than reading past the
    // vector.
    if (index < 0 || index >= count())
        return {};
    return entries_[std::size_t(index)];
}

void sortNames(std::vector<std::string>& names)
{
    // Each name is folded once, not at every comparison, and the sort moves positions, not
    // names: a folder may hold thousands.
    std::vector<std::string> folded;
    folded.reserve(names.size());
    for (const std::string& name : names)
        folded.push_back(foldedName(name));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        // std::tie compares the folded names first and breaks ties on the raw bytes, so names that
        // differ only in case still sort the same way every time; names "b", "a", "A" come out as
        // "A", "a", "b".
        return std::tie(folded[a], names[a]) < std::tie(folded[b], names[b]);
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(names[index]));
    names = std::move(sorted);
}
