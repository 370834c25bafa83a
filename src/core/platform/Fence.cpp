/*
 * Decides whether a path may be read, changed or followed by resolving its links first and
 * checking that the result lies under an allowed root: the game folder and an optional settings
 * folder for writes, and those plus the scenario store for reads. While keeping is on, answers are
 * cached per folder text. forget() or keepAnswers(false) drops the cache, since renamed folders
 * may resolve elsewhere.
 */
#include "core/platform/Fence.h"

#include "core/platform/ResolvedPath.h"
#include "core/platform/Utf8Path.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The path with every link resolved, as far as its leading part exists; empty when it cannot be
// resolved at all.
fs::path resolved(const fs::path& path)
{
    std::error_code error;
    // Weak resolution lets a path whose tail does not exist yet, such as a file about to be
    // written, still be judged by the part that exists.
    fs::path result = weaklyCanonicalPath(fs::absolute(path, error), error);
    return error ? fs::path() : result;
}

bool within(const fs::path& resolvedPath, const fs::path& resolvedFolder)
{
    if (resolvedPath.empty() || resolvedFolder.empty())
        return false;
    // The path lies within when every element of the folder matches. For example, folder
    // "C:/game/" has the elements "C:", "/", "game", "" and path "C:/game/data" first differs at
    // that final empty element, so it still counts.
    auto [folderEnd, pathAt] = std::mismatch(resolvedFolder.begin(), resolvedFolder.end(), resolvedPath.begin(),
                                             resolvedPath.end());
    // A trailing separator of the folder shows up as an empty last element.
    return folderEnd == resolvedFolder.end() || (std::next(folderEnd) == resolvedFolder.end() && folderEnd->empty());
}

} // namespace

bool resolvesWithin(const fs::path& path, const fs::path& folder)
{
    return within(resolved(path), resolved(folder));
}

Fence::Fence(const fs::path& gameFolder, const fs::path& store, const fs::path& settings)
    : open_(false), writable_{resolved(gameFolder)}, settings_(settings.lexically_normal()),
      readable_{writable_.front(), resolved(store)}
{
    // The settings folder is added to both lists, so it may be read as well as written.
    if (!settings.empty()) {
        writable_.push_back(resolved(settings));
        readable_.push_back(writable_.back());
    }
}

bool Fence::readable(const fs::path& resolvedPath) const
{
    return std::ranges::any_of(readable_, [&](const fs::path& root) { return within(resolvedPath, root); });
}

bool Fence::writable(const fs::path& resolvedPath) const
{
    return std::ranges::any_of(writable_, [&](const fs::path& root) { return within(resolvedPath, root); });
}

// With keeping off, every call decides afresh. With it on, the first answer for a key is stored
// and returned from then on.
bool Fence::remembered(Answers& answers, TextView key, const auto& decide)
{
    if (!keeping_)
        return decide();
    if (const auto found = answers.find(key); found != answers.end())
        return found->second;
    const bool answer = decide();
    answers.emplace(key, answer);
    return answer;
}

bool Fence::mayReadIn(const fs::path& folder)
{
    return isOpen() || remembered(readFolders_, folder.native(), [&] { return readable(resolved(folder)); });
}

bool Fence::mayRead(const fs::path& path)
{
    // Keyed by the text of the file's folder, so all files in one folder share a single answer,
    // which comes from mayReadIn on the parent.
    return isOpen() || remembered(readBeside_, folderTextOf(path), [&] { return mayReadIn(path.parent_path()); });
}

bool Fence::mayChange(const fs::path& path)
{
    // Judges the parent folder, because the file itself may not exist yet.
    return isOpen() || remembered(changeBeside_, folderTextOf(path), [&] {
               return writable(resolved(path.parent_path()));
           });
}

bool Fence::mayMakeFolder(const fs::path& folder)
{
    if (mayChange(folder))
        return true;
    // A folder outside the fence may still be made when it is a leading part of the settings path,
    // compared lexically. For example, with settings at /home/u/.config/velk-manager,
    // /home/u/.config is allowed.
    const fs::path asked = folder.lexically_normal();
    return !settings_.empty() && std::mismatch(asked.begin(), asked.end(), settings_.begin(), settings_.end()).first == asked.end();
}

bool Fence::mayFollow(const fs::path& link) const
{
    // Not cached: each link is resolved every time.
    return isOpen() || readable(resolved(link));
}

void Fence::forget()
{
    readFolders_.clear();
    readBeside_.clear();
    changeBeside_.clear();
}

void Fence::keepAnswers(bool keep)
{
    keeping_ = keep;
    if (!keep)
        forget();
}
