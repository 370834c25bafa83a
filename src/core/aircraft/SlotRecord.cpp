/*
 * Converts between the grid MISN's cell texts and the 60-byte AI slot record at the head of the
 * mission files, and reads the four slot bytes back from a file. setSlotTemplate fills the grid
 * with a starting record. slotRecordBytes turns each cell into one byte, row by row.
 * writeSlotRecord lays those bytes over the start of a mission file. parseSlotBytes and
 * readSlotBytes pick the slot bytes at the offsets that byteOffset derives from slotCells, the
 * same cell-to-byte rule that fills the record.
 */
#include "core/aircraft/SlotRecord.h"

#include <charconv>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::size_t byteOffset(SlotCell cell)
{
    // Row-major: with the 20 columns the header states, cell (2, 4) is 20 * 2 + 4 = byte 44.
    return std::size_t(MisnGrid::Columns * cell.row + cell.column);
}

std::uint8_t cellByte(const MisnGrid& grid, int row, int column)
{
    const std::string& text = grid.cell(row, column);
    unsigned value = 0;
    // For an unsigned target, from_chars takes only decimal digits, so "-1", "+5" and " 5" fail
    // here; a value too large for unsigned reports result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The empty check comes first because from_chars on no text fails anyway, but the message must
    // still name the cell. The end check refuses trailing text such as "12a". "256" parses but
    // fails the range test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 255)
        throw FormatError("cell (" + std::to_string(row) + ", " + std::to_string(column) + ") holds \"" + text
                          + "\", not a number from 0 to 255");
    return std::uint8_t(value);
}

} // namespace

void setSlotTemplate(MisnGrid& grid)
{
    // Clears every cell first, so only the six cells set below differ from "0", whatever the grid
    // held before.
    for (int row = 0; row < MisnGrid::Rows; ++row)
        for (int column = 0; column < MisnGrid::Columns; ++column)
            grid.setCell(row, column, "0");
    // Rows 0 and 2 hold bytes 0 to 19 and 40 to 59; row 1 stays all zero.
    for (int row : {0, 2}) {
        grid.setCell(row, 0, "2");
        grid.setCell(row, 12, "255");
        grid.setCell(row, 13, "255");
    }
}

std::string slotRecordBytes(const MisnGrid& grid)
{
    std::string record;
    record.reserve(slotRecordSize);
    // The loop order matches byteOffset, so the n-th byte appended is byte n of the record. The
    // first bad cell throws and no partial record is returned.
    for (int row = 0; row < MisnGrid::Rows; ++row)
        for (int column = 0; column < MisnGrid::Columns; ++column)
            record += char(cellByte(grid, row, column));
    return record;
}

void writeSlotRecord(FileSystem& files, const fs::path& missionFile, std::string_view record)
{
    if (record.size() != slotRecordSize)
        throw FormatError("an AI slot record holds 60 bytes, not " + std::to_string(record.size()));
    try {
        // A path that targetKindOf reports as nothing is taken as a missing file and starts from
        // empty content.
        std::string content = files.targetKindOf(missionFile) ? files.readFile(missionFile) : std::string();
        // A file shorter than 60 bytes is padded with zero bytes, so the replace below always has
        // 60 bytes to overwrite.
        if (content.size() < slotRecordSize)
            content.resize(slotRecordSize);
        // Only bytes 0 to 59 change; anything from byte 60 on is kept as read.
        content.replace(0, slotRecordSize, record);
        files.writeFile(missionFile, content);
    } catch (const FileError& error) {
        // The failing step may name the temporary file; the player knows the mission file.
        throw FileError({missionFile, error.problem().operation, error.problem().reason});
    }
}

std::array<int, 4> parseSlotBytes(std::string_view bytes)
{
    // The last slot cell (2, 5) is byte 45, so 46 bytes are enough, fewer than the 60 of a full
    // record.
    const std::size_t needed = byteOffset(slotCells.back()) + 1;
    if (bytes.size() < needed)
        throw FormatError("the file holds " + std::to_string(bytes.size()) + " bytes; the AI slots need "
                          + std::to_string(needed));
    std::array<int, 4> slots{};
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        slots[slot] = std::uint8_t(bytes[byteOffset(slotCells[slot])]);
    return slots;
}

std::array<int, 4> readSlotBytes(FileSystem& files, const fs::path& missionFile)
{
    // Asks for the first 60 bytes only; parseSlotBytes then needs just 46 of them.
    return readingFile(missionFile, "Reading the AI slots",
                       [&] { return parseSlotBytes(files.readAt(missionFile, 0, slotRecordSize)); });
}
