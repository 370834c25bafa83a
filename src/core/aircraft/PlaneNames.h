#pragma once

#include "core/files/FileSystem.h"

#include <string>
#include <string_view>
#include <vector>

// The game's plane-name table "pnames.str": a header with the end of the name data (T, offset 0)
// and the number of names (N, offset 4), then one 4-byte entry per name whose first two bytes
// give where the name starts, counted from offset 8. Each name runs to the start of the next (the
// last one to T) and its last byte is dropped. All fields are 16-bit little-endian.
//
// Returns the names as UTF-8, decoded from the Western European Windows code page. Refuses with
// FormatError a table that is too short for its header, has no names, has a field
// above 32767, or whose N, T or offsets point outside the bytes or run backwards; nothing outside
// `bytes` is ever read.
std::vector<std::string> parsePlaneNames(std::string_view bytes);

// Reads and parses the table file; a problem names that file.
std::vector<std::string> readPlaneNames(FileSystem& files, const std::filesystem::path& table);

// The list entry of a plane: the last two digits of its index, ": ", the name ("07: Moth").
std::string planeEntryText(int planeIndex, std::string_view name);
// The list entries of a whole table, in its order.
std::vector<std::string> planeEntries(const std::vector<std::string>& names);
