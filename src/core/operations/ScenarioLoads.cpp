/*
 * Turns each way the player names a scenario (a listed script, a date set, a career save, a script
 * from another player) into a ScenarioLoad and runs it through recordedLoad. Names are checked and
 * resolved first, so a bad name is refused before anything is cleaned up or recorded. recordedLoad
 * then refuses a load that would patch eaw.exe while the original is unknown; otherwise it runs
 * loadScenario inside recordChange.
 */
#include "core/operations/ScenarioLoads.h"

#include "core/dated/DatedRoad.h"
#include "core/loading/LoadRecord.h"
#include "core/online/ChatTexts.h"
#include "core/operations/GameUndoRules.h"
#include "core/operations/RecordedChange.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/operations/Preview.h"
#include "core/undo/OriginalExe.h"

#include <algorithm>

namespace {

// Builds a load refused before any recording starts: its one report is the summary with its
// details, and no other field is filled.
LoadOutcome refusedLoad(const std::string& summary, const Problems& details = {})
{
    LoadOutcome refused;
    refused.reports.push_back({summary, details});
    return refused;
}

// Why the load must not run: it brings patch files while the original eaw.exe is not known, so
// that eaw.exe could never be put back. Found on a plan of the load, only in that rare state.
std::optional<Report> patchWithoutOriginal(FileSystem& files, const LoadPlaces& places, const ScenarioLoad& load)
{
    const Seal seal = readingUndoRules(files, places).seal;
    // A plan sets nothing aside; it finds the same refusal.
    if (files.keepsWrites()) {
        const ChangeLock lock = files.lockChanges(places.gameFolder);
        // Without the lock the change itself is refused, for that reason.
        if (!lock.acquired())
            return std::nullopt;
        try {
            setUntrustedOriginalAside(files, places, seal);
        } catch (const FileError& error) {
            return Report{"A kept copy of eaw.exe that cannot be trusted could not be set aside; nothing was changed.",
                          {error.problem()}};
        }
    }
    // Asked only after an untrusted copy may have been set aside; when the original is known, the
    // load needs no preview and is not refused here.
    const std::optional<UnknownOriginal> unknown = whyOriginalUnknown(files, places, seal);
    if (!unknown)
        return std::nullopt;
    // The whole load, clean-up included, runs on a planning file system; its plan lists the patch
    // files the load would write, and the disk is not touched.
    const Preview preview = previewOf(files, places, [&](FileSystem& planning, RoadObserver& observer) -> Outcome {
        return loadScenario(planning, places, load, observer);
    });
    if (preview.plan.patches.empty())
        return std::nullopt;
    return Report{"The load would patch eaw.exe while the original eaw.exe is not known; nothing was changed.",
                  {unknown->problem()}};
}

// Result is LoadOutcome or a type derived from it; `outcome` brings in fields set before the load,
// such as a career save's date.
template <typename Result>
Result recordedLoad(FileSystem& files, const LoadPlaces& places, const std::string& name, const ScenarioLoad& load,
                    RoadObserver& observer, Result outcome = {})
{
    // Refused before recordChange, so a refused load leaves no undo record and its report is the
    // only one.
    if (std::optional<Report> refused = patchWithoutOriginal(files, places, load)) {
        outcome.reports.push_back(std::move(*refused));
        return outcome;
    }
    recordChange(files, places, name, outcome, [&](FileSystem& changing) {
        // Only the LoadOutcome part is replaced, so the fields of a derived Result survive: a
        // CareerOutcome keeps the date that loadForCareerSave set.
        static_cast<LoadOutcome&>(outcome) = loadScenario(changing, places, load, observer);
    });
    return outcome;
}

// The script the record names; none is loaded when there is no record or it cannot be read.
std::string loadedScript(FileSystem& files, const LoadPlaces& places)
{
    try {
        return readLoadRecord(files, loadRecordPath(files, places.store)).script;
    } catch (const FileError&) {
        return {};
    }
}

// The listed script that `asked` names, under its name on disk: the entry written exactly so,
// else the one written so in another letter case that opening the name finds. None, with the
// reason added to `reports`, when no entry is.
std::optional<std::string> listedScript(FileSystem& files, const LoadPlaces& places, const std::string& asked,
                                        Reports& reports)
{
    FileList scripts(files);
    try {
        scripts = listScripts(files, places.store);
    } catch (const FileError& error) {
        reports.push_back(
            {"The scripts could not be listed, so \"" + asked + "\" cannot be checked; nothing was loaded.",
             {error.problem()}});
        return std::nullopt;
    }
    // An entry written exactly as asked wins, even when other entries differ from it only in
    // letter case.
    if (isListedScript(asked, scripts.entries()))
        return asked;
    std::optional<std::string> found;
    // Among entries that match ignoring case, takenBefore decides which one is kept. For example,
    // asking for "43w.txt" when only "43W.txt" is listed gives "43W.txt", and Undo then names the
    // load "load of 43W.txt".
    for (const std::string& entry : scripts.entries()) {
        if (sameNameIgnoringCase(entry, asked) && (!found || takenBefore(false, entry, false, *found)))
            found = entry;
    }
    if (!found)
        reports.push_back({"\"" + asked + "\" is not one of the listed scripts (the files of Scenario/Autoscripts "
                           "whose names begin with 3 or 4); nothing was loaded.",
                           {}});
    return found;
}

} // namespace

CleanUpOutcome cleanUpGameFolder(FileSystem& files, const LoadPlaces& places)
{
    CleanUpOutcome outcome;
    // The clean-up replaces the whole outcome inside the lambda; recordChange adds its undo notes
    // afterwards, so they are not lost.
    recordChange(files, places, "clean-up", outcome, [&](FileSystem& changing) { outcome = cleanUp(changing, places); });
    return outcome;
}

LoadOutcome loadChosenScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                             bool cleanUpFirst, RoadObserver& observer)
{
    LoadOutcome refused;
    const std::optional<std::string> listed = listedScript(files, places, script, refused.reports);
    if (!listed)
        return refused;
    return recordedLoad<LoadOutcome>(files, places, "load of " + *listed,
                                     {.script = *listed, .cleanUpFirst = cleanUpFirst}, observer);
}

LoadOutcome loadChosenDateSet(FileSystem& files, const LoadPlaces& places, const std::string& setName,
                              bool cleanUpFirst, RoadObserver& observer)
{
    std::vector<DateSet> sets;
    try {
        sets = readDateSets(files, places.store);
    } catch (const FileError& error) {
        return refusedLoad("The date sets could not be listed; nothing was loaded.", {error.problem()});
    }
    // The set is looked up by its exact name, letter case included; unlike a script name, no
    // case-folded match is tried.
    const auto set = std::ranges::find(sets, setName, &DateSet::name);
    if (set == sets.end())
        return refusedLoad("There is no date set \"" + setName + "\" in Scenario/DateRelated; nothing was loaded.");
    // The loaded script is passed so that dateSetLoad can leave out the season script when the
    // record names it already. It gives none when the set's name has no date number.
    const std::optional<ScenarioLoad> load = dateSetLoad(*set, cleanUpFirst, loadedScript(files, places));
    if (!load)
        return refusedLoad("This date set cannot be loaded.",
                           {{set->folder, "Loading the date set", "its name does not start with a date number"}});
    return recordedLoad<LoadOutcome>(files, places, "load of " + load->script + " with the date set " + setName,
                                     *load, observer);
}

CareerOutcome loadForCareerSave(FileSystem& files, const LoadPlaces& places, const std::string& save,
                                bool cleanUpFirst, bool copyDateFiles, RoadObserver& observer)
{
    CareerOutcome outcome;
    if (!isScriptName(save)) {
        outcome.reports.push_back({"A career save is named by its plain file name in Savedata; nothing was loaded.", {}});
        return outcome;
    }
    CareerLoad career;
    try {
        // Savedata and the save inside it are each found through locate. Any FileError from
        // finding or reading the save, or from reading the date sets, refuses the load before any
        // recording.
        career = careerLoad(files, locate(files, locate(files, places.gameFolder, "Savedata"), save), cleanUpFirst, copyDateFiles,
                            readDateSets(files, places.store));
    } catch (const FileError& error) {
        outcome.reports.push_back({"This career save cannot be loaded.", {error.problem()}});
        return outcome;
    }
    // The date is set before the load, so it is returned even when recordedLoad refuses or the
    // load stops. Result is deduced as CareerOutcome from `outcome`.
    outcome.date = career.date;
    return recordedLoad(files, places, "load of " + career.load.script + " for the career save " + save, career.load,
                        observer, outcome);
}

std::optional<std::string> careerSaveDate(FileSystem& files, const LoadPlaces& places, const std::string& save)
{
    if (!isScriptName(save))
        return std::nullopt;
    try {
        // Any FileError, whether from locating or from reading the save, gives no date rather than
        // a report.
        return careerDateText(ReadCareerDate(files, locate(files, locate(files, places.gameFolder, "Savedata"), save)));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

LoadOutcome loadReceivedScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                               RoadObserver& observer)
{
    LoadOutcome refused;
    const std::optional<std::string> listed = listedScript(files, places, script, refused.reports);
    if (!listed)
        return refused;
    // cleanUpFirst is always false here: a received script is loaded over what is there.
    return recordedLoad<LoadOutcome>(files, places, "load of " + *listed, {.script = *listed, .cleanUpFirst = false},
                                     observer);
}
