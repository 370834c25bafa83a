/*
 * Carries out --find-games and --launch-settings from a parsed command line. Each prints its
 * result as text or, when run.json is set, as one JSON document through printJson. printFoundGames
 * turns the positional arguments into absolute folders and searches them under a fixed time limit.
 * It adds a report for folders that could not be searched and another for an unfinished search.
 * keepOrPrintLaunchSettings puts only the options given into a LaunchSettingsChange and passes it
 * to launchSettings() for the game folder. It prints the returned settings only when that call
 * finished.
 */
#include "cli/LaunchOperations.h"

#include "cli/JsonOutput.h"
#include "core/base/GamePath.h"
#include "core/host/GameSearch.h"
#include "core/host/ProgramArguments.h"
#include "core/operations/LaunchSettingsChange.h"

#include <QCommandLineParser>
#include <QJsonArray>

#include <chrono>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Long enough for homes far larger than the bench's, short enough for a launcher's script.
constexpr std::chrono::seconds searchTime{10};

// The option names and JSON keys passed here are ASCII literals, so Latin-1 conversion is enough.
QString name(const char* text)
{
    return QString::fromLatin1(text);
}

std::vector<fs::path> namedFolders(const OperationRun& run)
{
    std::vector<fs::path> folders;
    // With no positional arguments, the list of named folders is empty.
    for (const QString& argument : run.parser.positionalArguments()) {
        std::error_code error;
        // A folder that cannot be made absolute is searched as named, and told as not found.
        const fs::path named = pathFromUtf8(argumentBytes(argument));
        folders.push_back(absoluteFolder(named, error).value_or(named));
    }
    return folders;
}

} // namespace

Outcome printFoundGames(const OperationRun& run)
{
    // The deadline starts at this call, so the ten seconds cover the whole search across all
    // places.
    const FoundGames found =
        findGames(run.files, playersGameSearchPlaces(namedFolders(run)), QDeadlineTimer(searchTime));
    // The outcome is done even when some folders failed or time ran out; those cases are told as
    // reports instead.
    Outcome outcome{.done = true};
    if (!found.problems.empty())
        outcome.reports.push_back({"Not every folder named could be searched.", found.problems});
    if (!found.finished)
        outcome.reports.push_back({"The search stopped after " + std::to_string(searchTime.count())
                                       + " seconds; name the folder that holds the game to look there first.",
                                   {}, true});
    if (run.json) {
        QJsonArray games;
        for (const FoundGame& game : found.games) {
            // scenarioStore is written as a bool. The folder goes through insertText, so a folder
            // that is not UTF-8 also gets "folderBytes".
            QJsonObject entry{{name("scenarioStore"), game.scenarioStore}};
            insertText(entry, name("folder"), utf8Name(game.folder));
            games.append(entry);
        }
        // "finished" lets a tool tell a partial list from a full one.
        printJson(run.out, name("find-games"), outcome, {{name("games"), games}, {name("finished"), found.finished}});
        return outcome;
    }
    // Text output is one tab-separated line per game: the folder, then whether it holds a scenario
    // store.
    for (const FoundGame& game : found.games)
        run.out << shownLine(utf8Name(game.folder)) << '\t' << (game.scenarioStore ? "scenario store" : "no scenario store")
                << '\n';
    return outcome;
}

Outcome keepOrPrintLaunchSettings(const OperationRun& run)
{
    LaunchSettingsChange change;
    // Only options present on the command line are put into the change; any part not named stays
    // unset.
    if (run.parser.isSet(name("wine")))
        change.wine = run.value(name("wine"));
    if (run.parser.isSet(name("wine-env"))) {
        // The environment list is created before the loop, and each --wine-env value is appended
        // in the order given, so repeated options build one list.
        change.environment.emplace();
        for (const QString& variable : run.parser.values(name("wine-env")))
            change.environment->push_back(argumentBytes(variable));
    }
    if (run.parser.isSet(name("dll-override")))
        change.dllOverrides = run.value(name("dll-override"));
    const LaunchSettingsOutcome kept = launchSettings(run.places.gameFolder, change);
    // When launchSettings() did not finish, its outcome is returned as it stands and nothing is
    // printed, not even JSON.
    if (!kept.done)
        return kept;
    const LaunchSettings& settings = kept.settings;
    if (run.json) {
        QJsonObject fields;
        insertText(fields, name("wine"), utf8Name(settings.wine));
        insertText(fields, name("dllOverrides"), settings.dllOverrides);
        QJsonArray environment;
        for (const EnvironmentVariable& variable : settings.environment)
            environment.append(QJsonObject{{name("name"), jsonText(variable.name)}, {name("value"), jsonText(variable.value)}});
        fields.insert(name("environment"), environment);
        printJson(run.out, name("launch-settings"), kept, {{name("launchSettings"), fields}});
        return kept;
    }
    run.out << "wine: " << shownLine(utf8Name(settings.wine)) << '\n';
    run.out << "dll-overrides: " << shownLine(settings.dllOverrides) << '\n';
    for (const EnvironmentVariable& variable : settings.environment)
        run.out << "environment: " << shownLine(variable.name + "=" + variable.value) << '\n';
    return kept;
}
