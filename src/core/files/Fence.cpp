/*
 * Decides which paths the program may read or change by resolving links and testing the result
 * against the game folder, the store and the settings folder. A path is judged by the folder it
 * lies in. placeOf resolves that folder, building on the place of the folder above it when that
 * place is known, and learn() adds child folders from listings without resolving them. While
 * keepAnswers(true) is in force, answers and places are cached by path text until forget();
 * otherwise each answer is worked out fresh.
 */
#include "core/files/Fence.h"

#include "core/files/FileSystem.h"
#include "core/files/ResolvedPath.h"
#include "core/base/Utf8Path.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using Text = fs::path::string_type;
using TextView = std::basic_string_view<Text::value_type>;

bool isSeparator(Text::value_type c)
{
    // On Windows preferred_separator is a backslash, so both '/' and '\' count; elsewhere both
    // tests are '/'.
    return c == '/' || c == fs::path::preferred_separator;
}

// The text of the path with every link resolved, as far as its leading part exists; empty when it
// cannot be resolved at all.
Text resolved(const fs::path& path)
{
    std::error_code error;
    fs::path result = weaklyCanonicalPath(fs::absolute(path, error), error);
    // Any error gives empty text, which within() treats as lying nowhere.
    return error ? Text() : std::move(result).native();
}

// Resolved paths have no "." or ".." and no doubled separators: the texts tell it.
bool within(TextView place, TextView folder)
{
    if (place.empty() || folder.empty() || !place.starts_with(folder))
        return false;
    // With folder "/game", "/game/x" is within, "/games" is not (the next character 's' is no
    // separator), and a folder "/" ending in a separator holds everything.
    return place.size() == folder.size() || isSeparator(folder.back()) || isSeparator(place[folder.size()]);
}

// Where the last name of a path starts.
std::size_t nameStart(TextView path)
{
    std::size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]))
        --start;
    return start;
}

// The text of the folder a path lies in, as parent_path() gives it, without taking the path
// apart: a deep path has thousands of parts.
TextView folderOf(TextView path)
{
    const std::size_t start = nameStart(path);
    std::size_t end = start;
    // "/a/b" gives "/a"; "/a" would drop to end 0, so its root "/" is kept; "C:\x" keeps "C:\"; a
    // bare "x" gives empty text.
    while (end > 0 && isSeparator(path[end - 1]))
        --end;
    // The root keeps its separator: "/", "C:\".
    if (end == 0 || path[end - 1] == ':')
        end = std::min(start, end + 1);
    return path.substr(0, end);
}

} // namespace

bool resolvesWithin(const fs::path& path, const fs::path& folder)
{
    return within(resolved(path), resolved(folder));
}

std::error_code whyUnresolved(const fs::path& path)
{
    std::error_code error;
    weaklyCanonicalPath(fs::absolute(path, error), error);
    return error;
}

// readable_ is declared after writable_, so writable_.front() is already built when readable_ is
// initialised; reordering the members would break this.
Fence::Fence(const fs::path& gameFolder, const fs::path& store, const fs::path& settings)
    : open_(false), writable_{resolved(gameFolder)}, settings_(settings.lexically_normal()),
      readable_{writable_.front(), resolved(store)}
{
    if (!settings.empty()) {
        // The settings folder is both readable and writable.
        writable_.push_back(resolved(settings));
        readable_.push_back(writable_.back());
    }
}

bool Fence::readable(TextView place) const
{
    return std::ranges::any_of(readable_, [&](const Text& root) { return within(place, root); });
}

bool Fence::writable(TextView place) const
{
    return std::ranges::any_of(writable_, [&](const Text& root) { return within(place, root); });
}

bool Fence::remembered(Answers& answers, TextView key, const auto& decide)
{
    // Without keeping, nothing is cached, and even the places placeOf has just stored are dropped.
    if (!keeping_) {
        const bool answer = decide();
        places_.clear();
        return answer;
    }
    if (const auto found = answers.find(key); found != answers.end())
        return found->second;
    const bool answer = decide();
    answers.emplace(key, answer);
    return answer;
}

const Fence::Text& Fence::placeOf(TextView folder)
{
    // An empty place is cached too, so a folder that could not be resolved is not tried again
    // until forget().
    if (const auto known = places_.find(folder); known != places_.end())
        return known->second;
    const TextView name = folder.substr(nameStart(folder));
    const auto above = places_.find(folderOf(folder));
    const fs::path path{Text(folder)};
    Text place;
    std::error_code error;
    // No name, "." or "..": the whole path is resolved.
    const bool plainName = !std::ranges::all_of(name, [](Text::value_type c) { return c == '.'; }) || name.size() > 2;
    // The shortcut needs a known, resolved parent and a plain name, and only then calls
    // lastNameOf; if lastNameOf reports an error the place stays empty rather than being resolved
    // in full.
    if (above != places_.end() && !above->second.empty() && plainName
        && lastNameOf(path, error) == ResolvedName::AsItIs)
        place = above->second + Text(1, fs::path::preferred_separator) + Text(name);
    else if (!error)
        place = resolved(path);
    return places_.emplace(Text(folder), std::move(place)).first->second;
}

bool Fence::mayReadIn(const fs::path& folder)
{
    return isOpen() || mayReadIn(TextView(folder.native()));
}

bool Fence::mayReadIn(TextView folder)
{
    return remembered(readFolders_, folder, [&] { return readable(placeOf(folder)); });
}

bool Fence::mayRead(const fs::path& path)
{
    // Files in one folder share one answer; the decision itself goes through mayReadIn, which
    // caches by folder in readFolders_.
    return isOpen() || remembered(readBeside_, folderTextOf(path), [&] { return mayReadIn(folderOf(path.native())); });
}

bool Fence::mayChange(const fs::path& path)
{
    return isOpen() || remembered(changeBeside_, folderTextOf(path), [&] {
               // A path may be changed when the folder that holds it resolves inside a writable
               // root, so the path itself need not exist.
               return writable(placeOf(folderOf(path.native())));
           });
}

bool Fence::mayMakeFolder(const fs::path& folder)
{
    if (mayChange(folder))
        return true;
    const fs::path asked = folder.lexically_normal();
    // Otherwise the folder must be the settings folder or one of its ancestors: every part of
    // `asked` must match settings_ in order. "/home/p/.config" matches a settings folder
    // "/home/p/.config/velk", but a longer or diverging path does not.
    return !settings_.empty()
        && std::mismatch(asked.begin(), asked.end(), settings_.begin(), settings_.end()).first == asked.end();
}

bool Fence::mayFollow(const fs::path& link) const
{
    // Nothing is cached: the link's target is resolved on every call.
    return isOpen() || readable(resolved(link));
}

void Fence::forget()
{
    readFolders_.clear();
    readBeside_.clear();
    changeBeside_.clear();
    places_.clear();
}

void Fence::learn(const fs::path& folder, const std::vector<FolderEntry>& entries)
{
    // Only while keeping, and only under a folder whose place is known and resolved.
    if (isOpen() || !keeping_)
        return;
    const auto known = places_.find(TextView(folder.native()));
    if (known == places_.end() || known->second.empty())
        return;
    const Text place = known->second + Text(1, fs::path::preferred_separator);
    for (const FolderEntry& entry : entries) {
        // Only folders that are not links inherit the parent's place; try_emplace leaves any place
        // already known untouched.
        if (entry.kind == FolderEntry::Kind::Folder && !entry.link)
            places_.try_emplace(entryText(folder, entry.name), place + pathFromUtf8(entry.name).native());
    }
}

void Fence::keepAnswers(bool keep)
{
    keeping_ = keep;
    // Ending keeping drops every kept answer and place.
    if (!keep)
        forget();
}
