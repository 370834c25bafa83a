#pragma once

#include "core/base/Problem.h"
#include "core/files/FileSystem.h"

#include <QDeadlineTimer>

#include <filesystem>
#include <vector>

// Where a player's Wine games are looked for.
struct GameSearchPlaces {
    // The player's home folder, for ~/.wine and the prefixes of Lutris (~/Games/*), Bottles
    // (~/.local/share/bottles/bottles/*) and PlayOnLinux (~/.PlayOnLinux/wineprefix/*); empty: none.
    std::filesystem::path home;
    // The prefix of WINEPREFIX; empty when it is not set.
    std::filesystem::path winePrefix;
    // Folders the player names, searched themselves.
    std::vector<std::filesystem::path> named;
};

// The places of the player this program runs for: HOME and WINEPREFIX of its environment, and `named`.
GameSearchPlaces playersGameSearchPlaces(std::vector<std::filesystem::path> named);

struct FoundGame {
    // The game folder: it holds eaw.exe, in any letter case.
    std::filesystem::path folder;
    // It holds a scenario store: Scenario/Autoscripts, in any letter case.
    bool scenarioStore = false;

    bool operator==(const FoundGame&) const = default;
};

struct FoundGames {
    // Sorted by folder, each folder once however often it was reached.
    std::vector<FoundGame> games;
    // Every place was searched to its depth before the deadline.
    bool finished = true;
    // Named folders that could not be searched; the other places are looked for, not required.
    Problems problems;
};

// How many levels of folders below a prefix's drive_c, or below a named folder, are searched.
inline constexpr int gameSearchDepth = 6;

// Looks for game folders in each prefix's drive_c and in each named folder, gameSearchDepth levels
// deep, never through a link below them (a prefix's drive_c included), and not below a game folder
// found. A prefix and a named folder may themselves be reached through a link. Ends at `until` with
// what it found so far. Lists through `files` alone and changes nothing: it may run on any thread
// with a file system of its own.
FoundGames findGames(FileSystem& files, const GameSearchPlaces& places, const QDeadlineTimer& until);
