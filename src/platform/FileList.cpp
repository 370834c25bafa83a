/*
 * Lists the regular, non-hidden files of one folder whose names match a wildcard pattern, sorted
 * without regard to letter case. setPath and setPattern each list the folder again at once, and
 * every new listing clears the selection.
 */
#include "platform/FileList.h"

#include "platform/GamePath.h"
#include "platform/HiddenFile.h"
#include "platform/Wildcard.h"

#include <QString>

#include <algorithm>
#include <system_error>

FileList::FileList(std::string pattern) : pattern_(std::move(pattern)) {}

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
    selectedIndex_ = -1;
    const WildcardPatterns patterns(pattern_);
    std::error_code error;
    // An unreadable folder leaves the list empty, because the error code is not thrown.
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        std::error_code typeError;
        // Entries whose type cannot be read are skipped along with folders and hidden files.
        if (!entry.is_regular_file(typeError) || isHiddenFile(entry))
            continue;
        std::string name = utf8Name(entry.path().filename());
        if (patterns.matches(name))
            entries_.push_back(std::move(name));
    }
    sortNames(entries_);
}

std::string FileList::entry(int index) const
{
    // An index out of range, including -1 for no selection, gives an empty name.
    if (index < 0 || index >= count())
        return {};
    return entries_[std::size_t(index)];
}

void sortNames(std::vector<std::string>& names)
{
    // Each name is folded once, not at every comparison: a folder may hold thousands.
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names)
        keyed.emplace_back(QString::fromStdString(name).toCaseFolded(), std::move(name));
    // The pairs sort by folded name, then by the name itself. For example, "a.txt" and "A.txt"
    // fold alike, and the byte order puts "A.txt" first.
    std::ranges::sort(keyed);
    for (std::size_t index = 0; index < names.size(); ++index)
        names[index] = std::move(keyed[index].second);
}
