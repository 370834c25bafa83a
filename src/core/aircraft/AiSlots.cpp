#include "core/aircraft/AiSlots.h"

#include "core/aircraft/AiCombination.h"
#include "core/aircraft/PlaneNames.h"
#include "core/aircraft/SlotRecord.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"

namespace fs = std::filesystem;

namespace {

// Why an AI combination of eight digits names an aircraft that the game folder's plane-name table
// does not hold; none when it names none, or when the folder has no table to check against.
std::optional<Report> beyondPlaneTable(FileSystem& files, const fs::path& gameFolder, std::string_view text)
{
    const fs::path table = locate(files, gameFolder, "pnames.str");
    if (!isThere(files, table))
        return std::nullopt;
    const std::string refused = "The AI combination \"" + std::string(text) + "\" was not applied: ";
    std::size_t planes = 0;
    try {
        planes = readPlaneNames(files, table).size();
    } catch (const FileError& error) {
        return Report{refused + "the plane-name table, against which its aircraft are checked, could not be read. No "
                                "mission file was changed.",
                      {error.problem()}};
    }
    const auto pairs = parseAiCombination(text);
    for (const std::string& pair : *pairs) {
        if (std::size_t(std::stoi(pair)) < planes)
            continue;
        // A table that a pair lies beyond holds fewer than 100 aircraft: its last number has two digits.
        const std::string last = std::to_string(planes - 1);
        return Report{refused + "aircraft " + pair + " is not in the plane-name table, which holds "
                          + std::to_string(planes) + " aircraft, 00 to " + std::string(2 - last.size(), '0') + last
                          + ". No mission file was changed.",
                      {}};
    }
    return std::nullopt;
}

} // namespace

Reports writeMissionFiles(FileSystem& files, const fs::path& gameFolder, const MisnGrid& grid)
{
    std::string record;
    try {
        record = slotRecordBytes(grid);
    } catch (const FormatError& error) {
        return {{std::string("The AI slots were not written to any mission file: ") + error.what() + ".", {}}};
    }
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
    if (const std::optional<Report> beyond = beyondPlaneTable(files, gameFolder, text))
        return {*beyond};
    return writeMissionFiles(files, gameFolder, grid);
}
