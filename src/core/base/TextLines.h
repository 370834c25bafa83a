#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whole lines of a text: CR LF, LF or a lone CR (as old Windows tools read lines) end a line, and
// a last line without an end still counts. A final line end adds no empty line. Only the first
// `most` lines are split off.
std::vector<std::string> splitLines(std::string_view text, std::size_t most = SIZE_MAX);

// The lines of a text file the game or a scenario gives (eaw.ini, VK.ini, a script). None of
// these holds anywhere near as many lines as this; a file of more throws FormatError, so that no
// file of empty lines can take dozens of times its size in memory.
constexpr std::size_t mostTextFileLines = 2'000'000;
std::vector<std::string> textFileLines(std::string_view text);

// Lines each ended by CR LF, as the game's tools write them.
std::string joinLinesCrLf(const std::vector<std::string>& lines);
