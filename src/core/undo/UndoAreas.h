#pragma once

#include "core/files/FileSystem.h"

// The undo area and the one set aside, moved as wholes: each move is one rename.

// Renames an area, or whatever else lies under its name (a stray file, a link), which is no
// reason to refuse a change.
void renameArea(FileSystem& files, const std::filesystem::path& from, const std::filesystem::path& to);

// Gives an area of the game folder up with one rename; its files go later (removeDroppedAreas).
void drop(FileSystem& files, const std::filesystem::path& area);

// Gives up the area of a change that changed nothing and puts the one set aside back in place.
void putPreviousBack(FileSystem& files, const std::filesystem::path& gameFolder);
