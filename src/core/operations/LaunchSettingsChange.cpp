/*
 * Reads the launch settings kept for a game folder and, when the change asks for anything, applies
 * it to a copy, checks the copy and keeps it. Each step that fails adds one report and returns at
 * once, so the outcome's settings stay those that were read, or defaults when even the reading
 * failed. Only after the copy is kept are the outcome's settings replaced and the outcome marked
 * done.
 */
#include "core/operations/LaunchSettingsChange.h"

#include "core/host/KeptLaunchSettings.h"

namespace fs = std::filesystem;

namespace {

// The settings with the change made; a FormatError when a variable is not NAME=VALUE.
LaunchSettings changed(LaunchSettings settings, const LaunchSettingsChange& change)
{
    // A wine given as "" becomes an empty path, which means "wine" found on PATH.
    if (change.wine)
        settings.wine = fs::path(*change.wine);
    if (change.environment) {
        // The given variables replace all kept ones; empty texts are passed over, and one that is
        // not NAME=VALUE throws FormatError from here.
        settings.environment.clear();
        for (const std::string& variable : *change.environment) {
            if (!variable.empty())
                settings.environment.push_back(environmentVariableOf(variable));
        }
    }
    if (change.dllOverrides)
        settings.dllOverrides = *change.dllOverrides;
    return settings;
}

} // namespace

LaunchSettingsOutcome launchSettings(const fs::path& gameFolder, const LaunchSettingsChange& change)
{
    const std::string refused = "The launch settings were not changed.";
    LaunchSettingsOutcome outcome;
    try {
        outcome.settings = keptLaunchSettings(gameFolder);
    } catch (const FileError& unread) {
        // A read-only call is told the settings could not be read; a change is told it was
        // refused.
        outcome.reports.push_back({change.changesNothing() ? "The launch settings could not be read." : refused,
                                   {unread.problem()}});
        return outcome;
    }
    if (change.changesNothing()) {
        outcome.done = true;
        return outcome;
    }
    LaunchSettings wanted;
    try {
        wanted = changed(outcome.settings, change);
    } catch (const FormatError& malformed) {
        // A malformed variable names no file, so its problem carries an empty path.
        outcome.reports.push_back({refused, {{{}, "Checking the launch settings", malformed.what()}}});
        return outcome;
    }
    // Settings that cannot be used are refused before anything is written.
    if (const Problems problems = launchSettingsProblems(wanted); !problems.empty()) {
        outcome.reports.push_back({refused, problems});
        return outcome;
    }
    try {
        keepLaunchSettings(gameFolder, wanted);
    } catch (const FileError& unkept) {
        outcome.reports.push_back({refused, {unkept.problem()}});
        return outcome;
    }
    // The outcome shows the new settings only once they are kept.
    outcome.settings = wanted;
    outcome.done = true;
    return outcome;
}
