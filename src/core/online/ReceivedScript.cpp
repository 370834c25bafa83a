/*
 * Loads a script that another player named, but only when isListedScript finds it in the listed
 * scripts; otherwise it returns one report and loads nothing. An accepted script goes to
 * loadScenario with no clean-up first.
 */
#include "core/online/ReceivedScript.h"

#include "core/online/ChatTexts.h"

LoadOutcome loadReceivedScript(FileSystem& files, const LoadPlaces& places, const std::string& script,
                               const std::vector<std::string>& listedScripts, RoadObserver& observer)
{
    if (!isListedScript(script, listedScripts)) {
        LoadOutcome refused;
        refused.reports.push_back({"The received script \"" + script
                                       + "\" is not one of the listed scripts; nothing was loaded.",
                                   {}});
        return refused;
    }
    return loadScenario(files, places, {.script = script, .cleanUpFirst = false}, observer);
}
