/*
 * Finds the date sets under a store's "DateRelated" folder and builds the loads that use them.
 * listDateSets orders the folders, and readDateSets copies them into DateSet values. dateSetLoad
 * builds the load of one chosen set. careerLoad reads a save's date, picks a set for it with
 * chooseDateSet and names that set in the load's record.
 */
#include "core/dated/DatedRoad.h"

#include "core/dated/DateSets.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"

namespace fs = std::filesystem;

void listDateSets(FileSystem& files, FolderList& folders, const fs::path& store)
{
    try {
        folders.setPath(locate(files, store, "DateRelated"));
    } catch (const FileError&) {
        // No folder means no date sets; a folder that cannot be listed is no such answer.
        if (!noFolderThere(files, folders.path()))
            throw;
    }
    std::vector<std::string> names = folders.names();
    // Numeric order, so that the latest earlier set is the last one below a date.
    orderDateSets(names);
    // The folder list takes the dated-first numeric order computed from its own names.
    folders.reorder(names);
}

std::vector<DateSet> readDateSets(FileSystem& files, const fs::path& store)
{
    FolderList folders(files);
    listDateSets(files, folders, store);
    std::vector<DateSet> sets;
    for (const fs::path& folder : folders.entries())
        sets.push_back({utf8Name(folder.filename()), folder});
    return sets;
}

std::optional<ScenarioLoad> dateSetLoad(const DateSet& set, bool cleanUpFirst, std::string_view loadedScript)
{
    // A name without leading digits, or with too many to fit, yields no load.
    const std::optional<long long> number = dateSetNumber(set.name);
    if (!number)
        return std::nullopt;
    const std::string script = dateSetScriptName(*number);
    return ScenarioLoad{.script = script,
                        .cleanUpFirst = cleanUpFirst,
                        .loadScript = loadedScript != script,
                        .dateSet = set.folder,
                        .recordedDateSet = set.name};
}


CareerLoad careerLoad(FileSystem& files, const fs::path& save, bool cleanUpFirst, bool copyDateFiles,
                      const std::vector<DateSet>& sets)
{
    const CareerDate date = ReadCareerDate(files, save);
    // The season script comes from careerScriptName, not dateSetScriptName, so a career in month
    // index 10 gets "S" here.
    CareerLoad career{date, {.script = careerScriptName(date), .cleanUpFirst = cleanUpFirst}};
    std::vector<std::string> names;
    for (const DateSet& set : sets)
        names.push_back(set.name);
    // The names keep the order of `sets`, so the returned index points back into `sets`; 12 March
    // 1943 gives 430211, and a set named "430211" is not chosen, because the search is strictly
    // below.
    const int chosen = chooseDateSet(names, DateNumber(date));
    if (chosen >= 0) {
        const fs::path& folder = sets[std::size_t(chosen)].folder;
        // The record holds the set's full path and is kept even when the files are not copied.
        career.load.recordedDateSet = utf8Name(folder);
        if (copyDateFiles)
            career.load.dateSet = folder;
    }
    return career;
}
