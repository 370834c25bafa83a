#pragma once

#include "core/platform/FileSystem.h"
#include "core/platform/LoadPlaces.h"
#include "core/platform/Problem.h"

// The untouched eaw.exe, kept in the scenario store with its SHA-256 the first time the program
// is about to change it, so that a bad patch never means reinstalling the game.

fs::path keptOriginalExe(FileSystem& files, const fs::path& store);

// Keeps eaw.exe as it is now, unless a copy is kept already. Throws FileError when it cannot be
// kept: eaw.exe must then not be changed.
void keepOriginalExe(FileSystem& files, const LoadPlaces& places);

// Puts the kept eaw.exe back, after checking it against its SHA-256; refuses when no copy is
// kept or the kept copy does not match. `files` should keep what it replaces, so that the
// restore can be undone.
Reports restoreOriginalExe(FileSystem& files, const LoadPlaces& places);
