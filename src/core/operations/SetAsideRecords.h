#pragma once

#include "core/files/FileSystem.h"
#include "core/files/LoadPlaces.h"
#include "core/base/Outcome.h"

#include <cstdint>
#include <string>
#include <vector>

// What the program set aside because it could not trust it: undo areas of the game folder and
// kept copies of eaw.exe in the store. None is ever removed but on the player's word: each can be
// looked at, taken back (adopted) or discarded.

struct SetAsideRecord {
    std::string name;
    // An undo area of the game folder; else a kept copy of eaw.exe in the store.
    bool undoArea = false;
    std::uint64_t bytes = 0;
};

struct SetAsideList : Outcome {
    std::vector<SetAsideRecord> records;
};
SetAsideList setAsideRecords(FileSystem& files, const LoadPlaces& places);

// What taking `name` back would bring, one line each: for an undo area, the change and what its
// undo would put back; for a kept copy of eaw.exe, its size and SHA-256.
struct AdoptionPreview : Outcome {
    std::vector<std::string> lines;
};
AdoptionPreview adoptionPreview(FileSystem& files, const LoadPlaces& places, const std::string& name);

// Seals `name` again on the player's word: an undo area becomes the last change, a kept copy the
// original eaw.exe.
Outcome adoptSetAside(FileSystem& files, const LoadPlaces& places, const std::string& name);

// Removes `name` for good.
Outcome discardSetAside(FileSystem& files, const LoadPlaces& places, const std::string& name);
