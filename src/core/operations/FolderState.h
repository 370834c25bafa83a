#pragma once

#include "core/base/Outcome.h"
#include "core/files/FileList.h"
#include "core/files/FolderList.h"
#include "core/loading/LoadRecord.h"
#include "core/music/MusicSets.h"
#include "core/operations/SetAsideRecords.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The aircraft of the four AI slots: Allied fighter, Axis fighter, Allied bomber, Axis bomber.
using AiSlots = std::array<int, 4>;

// The parts of the game folder a reading takes: a list prints one, the window and the status all.
enum class FolderPart : unsigned {
    Record = 1,
    Lists = 2,
    Music = 4,
    Aircraft = 8,
    Online = 16,
    Undo = 32,
};
using FolderParts = unsigned;
inline constexpr FolderParts allFolderParts = 63;
constexpr FolderParts operator|(FolderPart a, FolderPart b)
{
    return unsigned(a) | unsigned(b);
}
constexpr FolderParts operator|(FolderParts a, FolderPart b)
{
    return a | unsigned(b);
}

// What the game folder holds, read in one go: the window shows it, --status and --list print it.
// Always done; what could not be read shows empty and is reported, each part under its own summary.
struct FolderState : Outcome {
    explicit FolderState(FileSystem& files);

    LoadRecord record;

    FileList scripts;
    FileList saves;
    // None when the store has no "DateRelated" folder.
    std::optional<FolderList> dateSets;

    // VK.ini's caption for the window, its sets (those that name a folder the game needs left
    // out), and which of them have a folder and which is active.
    std::optional<std::string> musicCaption;
    std::vector<std::string> musicSets;
    MusicState music;

    // The entries of pnames.str, and the aircraft each AI slot of misn40.dat names.
    std::vector<std::string> planes;
    std::optional<AiSlots> slots;

    // "on" or "off" for each switch of eaw.ini; its value itself when it is neither, empty when
    // the file has no such line.
    std::string startOnGround;
    std::string noAi;

    // The change Undo would undo, whether the original eaw.exe is kept, and what was set aside.
    std::optional<std::string> changeToUndo;
    bool originalKept = false;
    std::vector<SetAsideRecord> setAside;
};

FolderState readFolderState(FileSystem& files, const LoadPlaces& places, FolderParts parts = allFolderParts);

// The facts --status prints, one key and its value each, the value empty when there is none.
std::vector<std::pair<std::string, std::string>> statusFacts(const FolderState& state);

// The kinds of names --list prints, the part each is read from, and the names of one kind.
const std::vector<std::string>& listKinds();
FolderPart partListed(const std::string& kind);
std::vector<std::string> namesListed(const FolderState& state, const std::string& kind);
