#pragma once

#include "core/files/FileSystem.h"
#include "core/undo/UndoManifest.h"
#include "core/undo/UndoRules.h"

// An undo area set aside as foreign, taken back on the player's word: its record is written anew
// with the player's seal, as this game folder's newest, and it becomes the last change, so that
// Undo puts back what it kept. The player has seen what it would undo first.

// Undo areas set aside beside the game folder's own, by name.
std::vector<std::string> setAsideAreas(FileSystem& files, const std::filesystem::path& gameFolder);

// Seals the set-aside area `name` anew and makes it the last change; the last change before it
// can no longer be undone. For one that holds the game folder's lock. Throws FileError (also for
// a record that no change of the program writes) when it cannot be taken back.
void adoptArea(FileSystem& files, const UndoRules& rules, std::string_view name);
