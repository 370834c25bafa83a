#pragma once

#include "core/files/LoadPlaces.h"
#include "core/undo/UndoRules.h"

// The undo area's rules for a change of a game folder: manifests carry the seal of the player
// running the program (a plan's make none) and name the folder's identity, eaw.exe is kept as the
// original before its first change, and temporary files left by a change cut short are looked
// for beside the load record and beside the kept original too. The player's secret and the
// folder's identity are made first where there are none (a plan only plans them). Throws
// FileError naming the settings file or the game folder when either cannot be made or read.
UndoRules gameUndoRules(FileSystem& disk, const LoadPlaces& places);

// The same rules for reading alone: nothing is made, and where the player has no secret or the
// folder no identity, no record is this player's.
UndoRules readingUndoRules(FileSystem& disk, const LoadPlaces& places);

// Confines the file system to the game folder and its store, with the player's settings folder,
// where the keys of the undo records live.
void confineToGameFolder(FileSystem& files, const LoadPlaces& places);
