#pragma once

#include "core/aircraft/MisnGrid.h"
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"

#include <string_view>

// Writes the grid's AI slot record into the four mission files of the game folder. Reports a cell
// that holds no byte value (then no file is touched), or each mission file that was not written.
Reports writeMissionFiles(FileSystem& files, const std::filesystem::path& gameFolder, const MisnGrid& grid);

// Puts a received AI combination text into the grid: the template, with the four pairs in the
// slot cells. False, with the grid untouched, unless the text is eight decimal digits.
bool setAiCombination(MisnGrid& grid, std::string_view text);
// The AI combination text of the grid's four slots, as a host gives it to other players.
std::string aiCombinationOf(const MisnGrid& grid);
Report refusedAiCombination(std::string_view text);

// Applies an AI combination text to the four mission files, as another player's copy does.
// Refuses, before any file is changed, a text that is not eight digits, and one that names an
// aircraft beyond the game folder's plane-name table ("pnames.str") or whose table cannot be read.
// Without a table in the game folder the aircraft are not checked.
Reports applyAiCombination(FileSystem& files, const std::filesystem::path& gameFolder, std::string_view text);
