#include "core/operations/ScenarioLoads.h"

#include "core/dated/DatedRoad.h"
#include "core/loading/LoadRecord.h"
#include "core/online/ChatTexts.h"
#include "core/operations/RecordedChange.h"
#include "core/platform/Locate.h"

#include <algorithm>

namespace {

LoadOutcome refusedLoad(const std::string& summary, const Problems& details = {})
{
    LoadOutcome refused;
    refused.reports.push_back({summary, details});
    return refused;
}

template <typename Result>
Result recordedLoad(FileSystem& files, const LoadPlaces& places, const std::string& name, const ScenarioLoad& load,
                    RoadObserver& observer, Result outcome = {})
{
    recordChange(files, places, name, outcome, [&](FileSystem& changing) {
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

} // namespace

CleanUpOutcome cleanUpGameFolder(FileSystem& files, const LoadPlaces& places)
{
    CleanUpOutcome outcome;
    recordChange(files, places, "clean-up", outcome, [&](FileSystem& changing) { outcome = cleanUp(changing, places); });
    return outcome;
}

LoadOutcome loadChosenScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                             bool cleanUpFirst, RoadObserver& observer)
{
    return recordedLoad<LoadOutcome>(files, places, "load of " + script,
                                     {.script = script, .cleanUpFirst = cleanUpFirst}, observer);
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
    const auto set = std::ranges::find(sets, setName, &DateSet::name);
    if (set == sets.end())
        return refusedLoad("There is no date set \"" + setName + "\" in Scenario/DateRelated; nothing was loaded.");
    const std::optional<ScenarioLoad> load = dateSetLoad(*set, cleanUpFirst, loadedScript(files, places));
    if (!load)
        return refusedLoad(refusedDateSet(*set).summary, refusedDateSet(*set).details);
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
        career = careerLoad(files, locate(files, locate(files, places.gameFolder, "Savedata"), save), cleanUpFirst, copyDateFiles,
                            readDateSets(files, places.store));
    } catch (const FileError& error) {
        outcome.reports.push_back(refusedCareer(error));
        return outcome;
    }
    outcome.date = career.date;
    return recordedLoad(files, places, "load of " + career.load.script + " for the career save " + save, career.load,
                        observer, outcome);
}

LoadOutcome loadReceivedScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                               RoadObserver& observer)
{
    const FileList scripts = listScripts(files, places.store);
    if (scripts.listingProblem())
        return refusedLoad("The scripts could not be listed, so the received one cannot be checked; nothing was loaded.",
                           {*scripts.listingProblem()});
    if (!isListedScript(script, scripts.entries()))
        return refusedLoad("The received script \"" + script + "\" is not one of the listed scripts; nothing was loaded.");
    return recordedLoad<LoadOutcome>(files, places, "load of " + script, {.script = script, .cleanUpFirst = false},
                                     observer);
}
