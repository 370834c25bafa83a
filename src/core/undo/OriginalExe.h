#pragma once

#include "core/platform/FileSystem.h"
#include "core/platform/LoadPlaces.h"
#include "core/platform/Problem.h"
#include "core/undo/Seal.h"

#include <optional>

// The untouched eaw.exe, kept in the scenario store with the player's seal the first time the
// program is about to change it, so that a bad patch never means reinstalling the game. A kept
// copy without the player's seal was not kept by this program: a download may have planted it.

fs::path keptOriginalExe(FileSystem& files, const fs::path& store);

// Whether a kept copy is there and carries the player's seal.
bool hasKeptOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal);

// Keeps eaw.exe as it is now, unless this program kept a copy already. A copy it did not keep is
// set aside first, under a name of its own, and what is to be told of that is returned. Throws
// FileError when eaw.exe cannot be kept: it must then not be changed.
std::optional<Report> keepOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal);

// Puts the kept eaw.exe back, after checking its seal; refuses when no copy is kept, or the kept
// copy is damaged or not this program's. `files` should keep what it replaces, so that the restore
// can be undone.
Reports restoreOriginalExe(FileSystem& files, const LoadPlaces& places, const Seal& seal);
