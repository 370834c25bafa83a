/*
 * Keeps the sorted names of the plain, visible files in one folder that match a wildcard pattern.
 * Setting the path or the pattern lists the folder again at once. A listing failure is kept as a
 * problem, not thrown, and leaves the list empty.
 */
#include "core/platform/FileList.h"

#include "core/platform/FileSystem.h"
#include "core/platform/GamePath.h"
#include "core/platform/Problem.h"
#include "core/platform/Wildcard.h"

#include <algorithm>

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
    std::vector<FolderEntry> listed;
    std::optional<Problem> problem;
    try {
        listed = files_->list(path_);
    } catch (const FileError& error) {
        problem = error.problem();
    }
    // problem starts empty, so a successful refresh clears any earlier failure.
    listingProblem_ = std::move(problem);
    entries_.clear();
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
    // An index out of range gives an empty name rather than failing.
    if (index < 0 || index >= count())
        return {};
    return entries_[std::size_t(index)];
}

// Sorts by folded name. Pairs compare their second member on a tie, so names that fold alike are
// still ordered by their original spelling.
void sortNames(std::vector<std::string>& names)
{
    // Each name is folded once, not at every comparison: a folder may hold thousands.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    // The names are moved out here and moved back in sorted order below.
    for (std::string& name : names)
        keyed.emplace_back(foldedName(name), std::move(name));
    std::ranges::sort(keyed);
    for (std::size_t index = 0; index < names.size(); ++index)
        names[index] = std::move(keyed[index].second);
}
