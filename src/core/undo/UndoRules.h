#pragma once

#include "core/files/FileSystem.h"
#include "core/base/Problem.h"
#include "core/undo/PlayerKeys.h"
#include "core/undo/Seal.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// What the undo area is told by whoever records or undoes a change: the game folder, and what
// other parts of the program ask of its changes. The undo area knows only its own files.
struct UndoRules {
    std::filesystem::path gameFolder;
    // The player's seal, which every manifest carries.
    Seal seal;
    // The player's keys, which number each game folder's records.
    PlayerKeys keys;
    // The game folder's identity, which every record of it names; empty while it has none.
    std::string folder;
    // Runs before a file of the game folder changes for the first time in a change, given the
    // file system below the recorder and the file's name relative to the game folder, "/"
    // separated. Throws FileError when the file must not change.
    std::function<void(FileSystem& files, std::string_view name)> beforeFirstChange;
    // Folders besides the game folder where replacing writes leave their temporary files: an
    // undo of a change cut short removes them there too.
    std::vector<std::filesystem::path> temporaryFolders;
};
