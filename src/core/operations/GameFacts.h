#pragma once

#include "core/loading/ScriptLoader.h"
#include "core/base/Outcome.h"

#include <string>
#include <utility>
#include <vector>

// What the game folder holds, as --status and --list tell it. Always done; what could not be
// read, and so shows empty or is left out, is reported.

struct GameStatus : Outcome {
    // One key and its value each, the value empty when there is none.
    std::vector<std::pair<std::string, std::string>> facts = {};
};

GameStatus gameStatus(FileSystem& files, const LoadPlaces& places);

// The kinds of names listNames() gives.
const std::vector<std::string>& listKinds();

struct NameList : Outcome {
    std::vector<std::string> names = {};
};

// The names of one kind of listKinds(), one per line.
NameList listNames(FileSystem& files, const LoadPlaces& places, const std::string& kind);
