#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whole lines of a text: CR LF, LF or a lone CR (as old Windows tools read lines) end a line, and
// a last line without an end still counts. A final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Lines each ended by CR LF, as the game's tools write them.
std::string joinLinesCrLf(const std::vector<std::string>& lines);
