/*
 * Moves AI combinations between the MisnGrid and the game. writeMissionFiles encodes the grid once
 * into a slot record, writes it to each mission file found through locate(), and collects a
 * problem for each file that fails. setAiCombination and aiCombinationOf put the four pairs of a
 * combination text into the slot cells and read them back.
 */
#include "core/aircraft/AiSlots.h"

#include "core/aircraft/AiCombination.h"
#include "core/aircraft/SlotRecord.h"
#include "core/files/Locate.h"

namespace fs = std::filesystem;

Problems writeMissionFiles(FileSystem& files, const fs::path& gameFolder, const MisnGrid& grid)
{
    // The record is built before the loop, so a grid that cannot be encoded throws before any file
    // is written.
    const std::string record = slotRecordBytes(grid);
    // A file that cannot be written keeps its old slots; the others are written all the same.
    Problems problems;
    for (const char* name : missionFileNames) {
        const fs::path file = locate(files, gameFolder, name);
        try {
            writeSlotRecord(files, file, record);
        } catch (const FileError& unwritten) {
            problems.push_back(unwritten.problem());
        }
    }
    return problems;
}

bool setAiCombination(MisnGrid& grid, std::string_view text)
{
    const auto pairs = parseAiCombination(text);
    if (!pairs)
        return false;
    // The template is set only after parsing succeeds, which leaves the grid untouched for bad
    // text.
    setSlotTemplate(grid);
    for (std::size_t slot = 0; slot < pairs->size(); ++slot)
        grid.setCell(slotCells[slot].row, slotCells[slot].column, (*pairs)[slot]);
    return true;
}

std::string aiCombinationOf(const MisnGrid& grid)
{
    std::string combination;
    for (const SlotCell& slot : slotCells) {
        const std::string& plane = grid.cell(slot.row, slot.column);
        // A cell shorter than two characters is padded with leading zeros: "5" gives "05" and an
        // empty cell gives "00". Longer cells are kept whole.
        combination += std::string(plane.size() < 2 ? 2 - plane.size() : 0, '0') + plane;
    }
    return combination;
}
