#pragma once

#include "core/platform/FileSystem.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The undo area's layout and the format of its manifest. The area is a hidden folder of the game
// folder itself: "kept" holds what the change removed or replaced, under escaped names, and the
// manifest says line by line what the change did. Shared by the recorder, the undo and the
// clearing of dropped areas; no other part of the program reads it.

fs::path areaOf(const fs::path& gameFolder);
// Where the change before the last one waits until the last one has ended.
fs::path previousAreaOf(const fs::path& gameFolder);
// Where a new area is made whole before it takes the place of the last one.
fs::path newAreaOf(const fs::path& gameFolder);
// A new name beside `area` for giving it up, and whether a name is such a one.
fs::path droppedAreaBeside(const fs::path& area);
bool isDroppedAreaName(std::string_view name);
fs::path keptFolder(const fs::path& area);
fs::path manifestOf(const fs::path& area);
// There while a change or an undo of the area runs: found by the next one, it tells that one
// was cut short (a crash, a kill) and left the game folder half changed.
fs::path runningMarkOf(const fs::path& area);

// Names travel in the manifest's space-separated lines and as file names of the area: every
// byte that could break either is written as %XX.
std::string escaped(std::string_view name);

struct Manifest {
    std::string operation;
    // An undo of it has begun: what it kept may be back in place already.
    bool undoing = false;
    std::vector<std::string> added;
    // The files kept under a number, by that number's name.
    std::map<std::string, std::string> keptAs;
    std::vector<std::pair<std::string, std::string>> renamed;

    // The name in the game folder of the file kept in the area as `keptName`.
    std::string originalNameOf(const std::string& keptName) const;
};

// Throws FileError when the manifest cannot be read; lines it does not know are passed over.
Manifest readManifest(FileSystem& files, const fs::path& area);

// The manifest's lines, each with its line end; names relative to the game folder.
std::string manifestStart(std::string_view operation);
std::string addedLine(std::string_view name);
std::string keptUnderLine(std::string_view keptName, std::string_view name);
std::string renamedLine(std::string_view from, std::string_view to);
std::string undoingLine();
