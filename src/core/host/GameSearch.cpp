#include "core/host/GameSearch.h"

#include "core/base/GamePath.h"
#include "core/files/Locate.h"

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <set>

namespace fs = std::filesystem;

using Kind = FolderEntry::Kind;

namespace {

struct Pending {
    fs::path folder;
    int levelsLeft = 0;
};

// The folders of the launchers' prefix folders, links to folders among them.
std::vector<fs::path> prefixesIn(FileSystem& files, const fs::path& folder)
{
    std::vector<fs::path> prefixes;
    try {
        for (const FolderEntry& entry : files.list(folder)) {
            if (entry.kind == Kind::Folder)
                prefixes.push_back(folder / pathFromUtf8(entry.name));
        }
    } catch (const FileError&) {
        // A launcher that is not installed has no such folder.
    }
    return prefixes;
}

std::vector<fs::path> prefixesOf(FileSystem& files, const GameSearchPlaces& places)
{
    std::vector<fs::path> prefixes;
    if (!places.winePrefix.empty())
        prefixes.push_back(places.winePrefix);
    if (places.home.empty())
        return prefixes;
    prefixes.push_back(places.home / ".wine");
    for (const char* launcher : {"Games", ".local/share/bottles/bottles", ".PlayOnLinux/wineprefix"}) {
        for (fs::path& prefix : prefixesIn(files, places.home / launcher))
            prefixes.push_back(std::move(prefix));
    }
    return prefixes;
}

// A folder reached twice (WINEPREFIX is ~/.wine, a launcher's prefix links to another) is one.
std::string sameFolderKey(const fs::path& folder)
{
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    return (error ? folder : real).string();
}

bool holdsScenarioStore(FileSystem& files, const fs::path& gameFolder)
{
    try {
        return files.targetKindOf(locate(files, gameFolder, "Scenario\\Autoscripts")) == Kind::Folder;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

GameSearchPlaces playersGameSearchPlaces(std::vector<fs::path> named)
{
    return {qgetenv("HOME").toStdString(), qgetenv("WINEPREFIX").toStdString(), std::move(named)};
}

FoundGames findGames(FileSystem& files, const GameSearchPlaces& places, const QDeadlineTimer& until)
{
    FoundGames found;
    std::deque<Pending> pending;
    std::set<std::string> queued;
    const auto queue = [&](const fs::path& folder) {
        if (queued.insert(sameFolderKey(folder)).second)
            pending.push_back({folder, gameSearchDepth});
    };
    for (const fs::path& prefix : prefixesOf(files, places)) {
        // drive_c is Wine's own: a link in its place leads out of the prefix.
        if (files.kindOf(prefix / "drive_c") == Kind::Folder)
            queue(prefix / "drive_c");
    }
    for (const fs::path& folder : places.named) {
        if (files.targetKindOf(folder) == Kind::Folder)
            queue(folder);
        else
            found.problems.push_back({folder, "Looking for games", "this is not a folder that can be searched"});
    }

    // Breadth first, so that a deadline cuts off the deepest folders, where games lie least.
    while (!pending.empty()) {
        if (until.hasExpired()) {
            found.finished = false;
            break;
        }
        const Pending at = std::move(pending.front());
        pending.pop_front();
        std::vector<FolderEntry> entries;
        try {
            entries = files.list(at.folder);
        } catch (const FileError& unlisted) {
            // A folder of a prefix that cannot be read holds no game the player can start.
            if (std::ranges::find(places.named, at.folder) != places.named.end())
                found.problems.push_back(unlisted.problem());
            continue;
        }
        const bool game = std::ranges::any_of(entries, [](const FolderEntry& entry) {
            return entry.kind == Kind::File && sameNameIgnoringCase(entry.name, "eaw.exe");
        });
        if (game) {
            found.games.push_back({at.folder, holdsScenarioStore(files, at.folder)});
            continue;
        }
        if (at.levelsLeft == 0)
            continue;
        for (const FolderEntry& entry : entries) {
            if (entry.kind == Kind::Folder && !entry.link)
                pending.push_back({at.folder / pathFromUtf8(entry.name), at.levelsLeft - 1});
        }
    }

    std::ranges::sort(found.games, {}, &FoundGame::folder);
    std::set<std::string> seen;
    std::erase_if(found.games, [&seen](const FoundGame& game) { return !seen.insert(sameFolderKey(game.folder)).second; });
    return found;
}
