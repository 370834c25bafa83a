#include "core/aircraft/AiSlots.h"

#include "core/aircraft/AiCombination.h"
#include "core/aircraft/SlotRecord.h"
#include "core/platform/GamePath.h"

Reports writeMissionFiles(FileSystem& files, const fs::path& gameFolder, const MisnGrid& grid)
{
    std::string record;
    try {
        record = slotRecordBytes(grid);
    } catch (const FormatError& error) {
        return {{std::string("The AI slots were not written to any mission file: ") + error.what() + ".", {}}};
    }
    const Problems problems = writeSlotRecord(files, gameFolder, record);
    if (problems.empty())
        return {};
    std::string names;
    for (const Problem& problem : problems)
        names += (names.empty() ? "" : ", ") + utf8Name(problem.file.filename());
    return {{"These mission files were not written and keep their old AI slots: " + names + ".", problems}};
}

bool setAiCombination(MisnGrid& grid, std::string_view text)
{
    const auto pairs = parseAiCombination(text);
    if (!pairs)
        return false;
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
        combination += std::string(plane.size() < 2 ? 2 - plane.size() : 0, '0') + plane;
    }
    return combination;
}

Report refusedAiCombination(std::string_view text)
{
    return {"The AI combination \"" + std::string(text)
                + "\" was not applied: it must be eight digits, two for each AI slot. No mission file was changed.",
            {}};
}

Reports applyAiCombination(FileSystem& files, const fs::path& gameFolder, std::string_view text)
{
    MisnGrid grid;
    if (!setAiCombination(grid, text))
        return {refusedAiCombination(text)};
    return writeMissionFiles(files, gameFolder, grid);
}
