#pragma once

#include "core/aircraft/MisnGrid.h"
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"

#include <array>
#include <string>
#include <string_view>

// The AI slot record: the first 60 bytes of the four mission files, held by the grid MISN as
// cell texts (cell (row, column) is byte 20 * row + column).
inline constexpr std::size_t slotRecordSize = 60;

struct SlotCell {
    int row;
    int column;
};

// The cells of the four AI slots: Allied fighter, Axis fighter, Allied bomber, Axis bomber
// (bytes 4, 5, 44 and 45).
inline constexpr std::array<SlotCell, 4> slotCells{{{0, 4}, {0, 5}, {2, 4}, {2, 5}}};

// The mission files that carry the record, in the order they are written.
inline constexpr std::array<const char*, 4> missionFileNames{"misn40.dat", "misn43.dat", "misn44.dat", "misn45.dat"};

// Every cell "0", except "2" in column 0 of rows 0 and 2 and "255" in columns 12 and 13 of them.
void setSlotTemplate(MisnGrid& grid);

// The 60 bytes the cells stand for. Throws FormatError naming the first cell that
// is not a decimal number from 0 to 255.
std::string slotRecordBytes(const MisnGrid& grid);

// Puts `record` over the first 60 bytes of a mission file: a missing file is created, a shorter
// one lengthened, bytes from 60 on stay as they are. The file is read whole and written whole; one
// that cannot be read or written is left as it was, and the FileError names the mission file.
void writeSlotRecord(FileSystem& files, const std::filesystem::path& missionFile, std::string_view record);

// The four slot bytes of a mission file's first bytes. Throws FormatError when
// the bytes end before offset 45.
std::array<int, 4> parseSlotBytes(std::string_view bytes);
std::array<int, 4> readSlotBytes(FileSystem& files, const std::filesystem::path& missionFile);
