#include "core/operations/LoadingRoad.h"

#include "core/loading/GameCleanUp.h"
#include "core/files/Fence.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"

namespace fs = std::filesystem;

namespace {

void tellIf(Reports& reports, const Problems& problems, const std::string& summary, bool onlyNotes = false)
{
    if (!problems.empty())
        reports.push_back({summary, problems, onlyNotes});
}

// Throws FileError unless the date set is a folder of the store once links are resolved, and can
// be listed.
void checkDateSet(FileSystem& files, const LoadPlaces& places, const fs::path& dateSet)
{
    if (files.targetKindOf(dateSet) != FolderEntry::Kind::Folder || !resolvesWithin(dateSet, places.store))
        throw FileError(
            {dateSet, "Looking for the date set", "it is not a folder of the scenario store once links are resolved"});
    files.list(dateSet);
}

// Adds what one part of a load did; false when it placed nothing of what it tried (a full disk,
// say), and so no "everything else" was loaded.
bool addLoadResult(LoadOutcome& outcome, LoadResult&& result, const std::string& skippedSummary)
{
    outcome.pnamesLoaded = outcome.pnamesLoaded || result.pnamesLoaded;
    const bool placedNothing = result.placed == 0 && !result.skipped.empty();
    tellIf(outcome.reports, result.skipped, placedNothing ? "Nothing of the scenario could be loaded." : skippedSummary);
    tellIf(outcome.reports, result.duplicatesRemoved,
           "Files whose names differed from a loaded file's only in letter case were removed, so that the game "
           "finds one file of each name.",
           true);
    return !placedNothing;
}

} // namespace

CleanUpOutcome cleanUp(FileSystem& files, const LoadPlaces& places)
{
    FileList lister(files);
    CleanUpOutcome outcome;
    CleanUpResult result;
    try {
        result = cleanGameFolder(files, lister, places.gameFolder);
    } catch (const FileError& error) {
        // Files it cannot see are no proof that nothing is loaded: the record stays as it is.
        outcome.reports.push_back({"The game folder could not be listed; nothing was cleaned up.", {error.problem()}});
        return outcome;
    }
    outcome.deleted = std::move(result.deleted);
    outcome.left = lister.entries();
    const bool removedAll = result.problems.empty();
    tellIf(outcome.reports, result.problems,
           outcome.deleted.empty() ? "The clean-up could not remove the scenario files; none was removed."
                                   : "The clean-up could not remove everything; the rest of it was done.");
    try {
        writeLoadRecord(files, loadRecordPath(files, places.store), {});
        outcome.done = true;
    } catch (const FileError& error) {
        outcome.reports.push_back({removedAll ? "The clean-up was done, but the record of what is loaded could not be emptied."
                                              : "The record of what is loaded could not be emptied either.",
                                   {error.problem()}});
    }
    return outcome;
}

LoadOutcome loadScenario(FileSystem& files, const LoadPlaces& places, const ScenarioLoad& load, RoadObserver& observer)
{
    LoadOutcome outcome;
    outcome.script = load.script;
    bool loadedAny = true;
    // The script is read as the load will read it (a FIFO, a link out of the store or a file too
    // large is refused here) with every folder it loads listed, and the date set looked at, before
    // anything is changed: when either cannot be used, nothing else happens.
    std::optional<ScriptLoad> script;
    try {
        if (load.loadScript)
            script.emplace(files, places, load.script);
    } catch (const FileError& error) {
        outcome.reports.push_back(
            {"The script \"" + load.script + "\" cannot be loaded; nothing was cleaned up or loaded.", {error.problem()}});
        return outcome;
    }
    try {
        if (load.dateSet)
            checkDateSet(files, places, *load.dateSet);
    } catch (const FileError& error) {
        outcome.reports.push_back({"The date set \"" + utf8Name(load.dateSet->filename())
                                       + "\" cannot be used; nothing was cleaned up or loaded.",
                                   {error.problem()}});
        return outcome;
    }
    if (script) {
        if (load.cleanUpFirst) {
            observer.stageStarted(LoadStage::CleaningUp);
            outcome.cleanUp = cleanUp(files, places);
            outcome.reports = outcome.cleanUp->reports;
        }
        observer.stageStarted(LoadStage::Loading);
        try {
            loadedAny = addLoadResult(outcome, script->copy(observer),
                                      "Parts of the scenario were not loaded; everything else was.");
        } catch (const FileError& error) {
            outcome.reports.push_back({"The game folder could not be listed; nothing was loaded.", {error.problem()}});
            return outcome;
        }
    }
    if (load.dateSet)
        loadedAny = addLoadResult(outcome, copyDateSet(files, places, *load.dateSet, observer),
                                  "Some files of the date set could not be copied; the others were.")
            && loadedAny;
    outcome.done = true;

    // The record never names a load whose files are not on the disk.
    const LoadRecord record{load.script, load.recordedDateSet};
    try {
        files.flush(places.gameFolder);
        writeLoadRecord(files, loadRecordPath(files, places.store), record);
        outcome.recorded = record;
    } catch (const FileError& error) {
        outcome.reports.push_back({loadedAny ? "The scenario was loaded, but the record of it could not be written."
                                             : "The record of what is loaded could not be written either.",
                                   {error.problem()}});
    }
    return outcome;
}

LoadOutcome loadDirectScript(FileSystem& files, const LoadPlaces& places, const std::string& script, bool cleanUpFirst,
                             RoadObserver& observer)
{
    return loadScenario(files, places, {.script = script, .cleanUpFirst = cleanUpFirst}, observer);
}
