#pragma once

#include "core/aircraft/MisnGrid.h"
#include "core/base/Problem.h"
#include "core/files/FileSystem.h"

#include <filesystem>
#include <optional>
#include <string_view>

// The AI slot changes as the player is told them.

// Writes the grid's slots into the four mission files; what was not written, told.
Reports missionFilesWritten(FileSystem& files, const std::filesystem::path& gameFolder, const MisnGrid& grid);

// Why an AI combination text from another player is not applied, before any mission file changes:
// it is not eight digits, or names an aircraft beyond the game folder's plane-name table
// ("pnames.str"), or the table cannot be read. None when it can be applied; without a table in
// the game folder the aircraft are not checked.
std::optional<Report> refusedAiCombination(FileSystem& files, const std::filesystem::path& gameFolder,
                                           std::string_view text);
