/*
 * Turns AI slot writes and received AI combinations into the reports the player is shown.
 * missionFilesWritten runs writeMissionFiles and reports either the FormatError that stopped every
 * write or the files left unwritten. refusedAiCombination checks a combination before any write:
 * first its shape, then each aircraft number against the size of the plane-name table, when one is
 * found.
 */
#include "core/operations/AiSlotWrites.h"

#include "core/aircraft/AiCombination.h"
#include "core/aircraft/AiSlots.h"
#include "core/aircraft/PlaneNames.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"

namespace fs = std::filesystem;

Reports missionFilesWritten(FileSystem& files, const fs::path& gameFolder, const MisnGrid& grid)
{
    Problems unwritten;
    try {
        unwritten = writeMissionFiles(files, gameFolder, grid);
    } catch (const FormatError& error) {
        // The error's own text goes into the sentence, and the report carries no problem entries.
        return {{std::string("The AI slots were not written to any mission file: ") + error.what() + ".", {}}};
    }
    if (unwritten.empty())
        return {};
    std::string names;
    for (const Problem& problem : unwritten)
        names += (names.empty() ? "" : ", ") + utf8Name(problem.file.filename());
    return {{"These mission files were not written and keep their old AI slots: " + names + ".", unwritten}};
}

std::optional<Report> refusedAiCombination(FileSystem& files, const fs::path& gameFolder, std::string_view text)
{
    const std::string refused = "The AI combination \"" + std::string(text) + "\" was not applied: ";
    const auto pairs = parseAiCombination(text);
    if (!pairs)
        return Report{refused + "it must be eight digits, two for each AI slot. No mission file was changed.", {}};
    const fs::path table = locate(files, gameFolder, "pnames.str");
    // Returning none here lets the combination through unchecked, because there is no table to
    // check it against.
    if (!isThere(files, table))
        return std::nullopt;
    std::size_t planes = 0;
    try {
        planes = readPlaneNames(files, table).size();
    } catch (const FileError& error) {
        return Report{refused + "the plane-name table, against which its aircraft are checked, could not be read. No "
                                "mission file was changed.",
                      {error.problem()}};
    }
    for (const std::string& pair : *pairs) {
        // A pair is accepted when its number is an index into the table. With 40 names, "39"
        // passes and "40" is refused.
        if (std::size_t(std::stoi(pair)) < planes)
            continue;
        // A table that a pair lies beyond holds fewer than 100 aircraft: its last number has two digits.
        const std::string last = std::to_string(planes - 1);
        // With 40 names, last is "39" and no zero is added: "00 to 39". With 5 names, last is "4"
        // and one zero is added: "00 to 04".
        return Report{refused + "aircraft " + pair + " is not in the plane-name table, which holds "
                          + std::to_string(planes) + " aircraft, 00 to " + std::string(2 - last.size(), '0') + last
                          + ". No mission file was changed.",
                      {}};
    }
    return std::nullopt;
}
