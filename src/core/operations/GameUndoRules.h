#pragma once

#include "core/platform/LoadPlaces.h"
#include "core/undo/UndoRules.h"

// The seal of the player running the program, made once a run from the secret in the player's
// settings folder.
const Seal& playersSeal();

// The undo area's rules for a game folder: manifests carry the seal of the player running the
// program (a plan's make none), eaw.exe is kept as the original before its first change, and
// temporary files left by a change cut short are looked for beside the load record and beside the
// kept original too.
UndoRules gameUndoRules(FileSystem& disk, const LoadPlaces& places);
