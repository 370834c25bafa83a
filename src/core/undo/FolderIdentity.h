#pragma once

#include "core/files/FileSystem.h"
#include "core/undo/Seal.h"

#include <optional>
#include <string>

// The game folder's own identity: a random name written once into the folder, under one of the
// program's own names and with the player's seal. It goes wherever the whole folder goes (a new
// name, a copy on another disk, a disk whose file numbers change at each mount), and every undo
// record names it, so that a record copied alone into another folder is known for foreign.

// The identity the folder holds under the player's seal; none when it holds none, or one that
// this player's copy did not write, or one that cannot be read.
std::optional<std::string> folderIdentity(FileSystem& files, const std::filesystem::path& gameFolder, const Seal& seal);

// The folder's identity, a new one written first when it holds none that carries the seal.
// Throws FileError when it cannot be written.
std::string madeFolderIdentity(FileSystem& files, const std::filesystem::path& gameFolder, const Seal& seal);
