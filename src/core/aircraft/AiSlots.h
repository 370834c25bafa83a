#pragma once

#include "core/aircraft/MisnGrid.h"
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"

#include <string_view>

// Writes the grid's AI slot record into the four mission files of the game folder, and returns the
// problem of each that was not written (it keeps its old slots). Throws FormatError, with no file
// touched, when a cell holds no byte value.
Problems writeMissionFiles(FileSystem& files, const std::filesystem::path& gameFolder, const MisnGrid& grid);

// Puts a received AI combination text into the grid: the template, with the four pairs in the
// slot cells. False, with the grid untouched, unless the text is eight decimal digits.
bool setAiCombination(MisnGrid& grid, std::string_view text);
// The AI combination text of the grid's four slots, as a host gives it to other players.
std::string aiCombinationOf(const MisnGrid& grid);
