#pragma once

#include "core/files/FileSystem.h"
#include "core/base/Problem.h"
#include "core/undo/Seal.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The undo area's layout and the format of its manifest. The area is a hidden folder of the game
// folder itself: "kept" holds what the change removed or replaced, under escaped names, and the
// manifest says line by line what the change did. Shared by the recorder, the undo and the
// clearing of dropped areas; no other part of the program reads it.
//
// Each line of the manifest ends in a seal of the seal before it and its own text: only this
// program, run by this player, can write a line, and none can be taken out, changed or moved.
// An area planted by a download, or made by another player's copy, is foreign.

std::filesystem::path areaOf(const std::filesystem::path& gameFolder);
// Where the change before the last one waits until the last one has ended.
std::filesystem::path previousAreaOf(const std::filesystem::path& gameFolder);
// Where a new area is made whole before it takes the place of the last one.
std::filesystem::path newAreaOf(const std::filesystem::path& gameFolder);
// A new name beside `area` for setting a foreign one aside, never removed by the program.
std::filesystem::path foreignAreaBeside(const std::filesystem::path& area);
bool isSetAsideAreaName(std::string_view name);
// A new name beside `area` for giving it up, and whether a name is such a one.
std::filesystem::path droppedAreaBeside(const std::filesystem::path& area);
bool isDroppedAreaName(std::string_view name);
std::filesystem::path keptFolder(const std::filesystem::path& area);
// Where an undo moves the files the change added, to go with the area when it is dropped.
std::filesystem::path removedFolder(const std::filesystem::path& area);
std::filesystem::path manifestOf(const std::filesystem::path& area);
// There while a change or an undo of the area runs: found by the next one, it tells that one
// was cut short (a crash, a kill) and left the game folder half changed.
std::filesystem::path runningMarkOf(const std::filesystem::path& area);

// Names travel in the manifest's space-separated lines and as file names of the area: every
// byte that could break either is written as %XX.
std::string escaped(std::string_view name);

struct Manifest {
    // The game folder it was made in, and its place in that folder's sequence of records.
    std::string folder;
    std::uint64_t number = 0;
    std::string operation;
    // Its change ended and wrote the record whole.
    bool ended = false;
    // The seal of the last line, which the next line's seal goes on from.
    std::string lastSeal;
    // An undo of it has begun: what it kept may be back in place already.
    bool undoing = false;
    std::vector<std::string> added;
    // The game folder's name of each file kept, by its name in the area.
    std::map<std::string, std::string> keptAs;
    // What each kept file was once it lay in the area, by its name there; the last file kept by a
    // change cut short may have none.
    std::map<std::string, FileIdentity> keptIdentity;
    std::string lastKept;
    std::vector<std::pair<std::string, std::string>> renamed;
    // The folders the change made, in the order it made them.
    std::vector<std::string> made;
};

// Throws FileError for a manifest this program did not write (a line whose seal does not hold, no
// header, or a name that no change of the program records: one of the program's own names, the
// career saves, the scenario store renamed), and when it cannot be read.
// Lines it does not know are passed over, and so are lines whose seal does not hold (a line cut
// short by a full disk): that the record is whole only its sealed end line says.
Manifest readManifest(FileSystem& files, const std::filesystem::path& area, const Seal& seal);
// The same without the seals, for a record the player takes back on purpose; an earlier version's
// record too. Names no change of the program records still make it foreign.
Manifest readManifestOnThePlayersWord(FileSystem& files, const std::filesystem::path& area);

// Seals the manifest's lines one after the other.
class ManifestLines {
public:
    // Goes on after the line whose seal is `lastSeal`; from the start without one.
    explicit ManifestLines(Seal seal, std::string lastSeal = {});
    // The line with its seal, after a line end.
    std::string sealed(std::string_view text);

private:
    Seal seal_;
    std::string last_;
};

// The manifest's lines, without seal or line end; names relative to the game folder.
std::string manifestHeaderLine(std::string_view folder, std::uint64_t number);
std::string operationLine(std::string_view operation);
std::string addedLine(std::string_view name);
std::string madeLine(std::string_view folder);
std::string keptUnderLine(std::string_view keptName, std::string_view name);
std::string renamedLine(std::string_view from, std::string_view to);
std::string keptIdentityLine(std::string_view keptName, const FileIdentity& identity);
std::string endLine();
std::string undoingLine();
