/*
 * Builds the tables the command line is driven from: the operations, each with its option, help
 * text, accepted options, an argument check and a run function, and the options that go only with
 * some operations. Each run function takes an OperationRun and hands the parsed values to a core
 * operation, returning its Outcome. Reading operations print text, or with --json one JSON
 * document through printJson; changes leave their reports to the caller. The tables are
 * function-local statics built once on first call, so the references and pointers callers keep
 * into them stay valid for the rest of the run. CommandLineOperation::takes adds --dry-run and
 * --json to an operation's own options according to its kind.
 */
#include "cli/CommandLineOperations.h"

#include "cli/InstallOutput.h"
#include "cli/JsonOutput.h"
#include "cli/LaunchOperations.h"
#include "cli/StoreCheckOutput.h"

#include "core/operations/ArchiveInstall.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/FolderState.h"
#include "core/operations/GameStartOutcome.h"
#include "core/operations/ScenarioLoads.h"
#include "core/operations/SetAsideRecords.h"
#include "core/operations/StoreCheck.h"
#include "core/host/GameStarter.h"
#include "core/base/Utf8Path.h"
#include "core/host/ProgramArguments.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QJsonArray>

#include <algorithm>
#include <ostream>

namespace {

// Builds a QString from a literal through Latin-1; the names and texts given here are plain ASCII,
// so the text is unchanged.
QString name(const char* text)
{
    return QString::fromLatin1(text);
}

// The flag is a negative, so by default a load cleans up first.
bool cleanUpFirst(const OperationRun& run)
{
    return !run.parser.isSet(name("no-clean-up"));
}

// A switch value: "on" or "off"; none for anything else.
std::optional<bool> onOff(const QString& value)
{
    if (value == QStringLiteral("on"))
        return true;
    if (value == QStringLiteral("off"))
        return false;
    // The comparison is case-sensitive, so "ON" or "1" also give none.
    return std::nullopt;
}

// Gives none both when the option is absent and when its value is neither on nor off; callers tell
// the two apart with isSet, as checkSwitches does.
std::optional<bool> switchOption(const QCommandLineParser& parser, const char* option)
{
    return parser.isSet(name(option)) ? onOff(parser.value(name(option))) : std::nullopt;
}

// The check of --online, in order: each switch given must carry on or off (for example
// "--groundstart yes" gives "--groundstart takes on or off"), then at least one switch must be
// given, since --online alone names nothing to set.
std::optional<std::string> checkSwitches(const QCommandLineParser& parser)
{
    for (const char* option : {"groundstart", "no-ai"}) {
        if (parser.isSet(name(option)) && !switchOption(parser, option))
            return std::string("--") + option + " takes on or off";
    }
    if (!parser.isSet(name("groundstart")) && !parser.isSet(name("no-ai")))
        return "--online needs --groundstart on|off, --no-ai on|off or both";
    return std::nullopt;
}

// The kind is compared as a std::string against listKinds(), so "Scripts" is refused; the message
// names the kinds itself and has to be kept in step with listKinds().
std::optional<std::string> checkListKind(const QCommandLineParser& parser)
{
    if (std::ranges::find(listKinds(), parser.value(name("list")).toStdString()) != listKinds().end())
        return std::nullopt;
    return "--list takes scripts, saves, date-sets, music or aircraft";
}

// Starts the game in the real game folder through the system launcher and waits; gameStartOutcome
// turns the result into the Outcome from which the exit status follows.
Outcome startGameAndWatch(const OperationRun& run)
{
    SystemGameLauncher launcher;
    GameStarter starter(launcher);
    return gameStartOutcome(starter.startAndWait(run.places.gameFolder));
}

Outcome printStatus(const OperationRun& run)
{
    // The lists are not among the facts, and can be thousands of names long.
    const FolderState status = readFolderState(run.files, run.places, allFolderParts & ~FolderParts(FolderPart::Lists));
    // The facts are ordered key and value pairs, printed in that order in both forms.
    const auto facts = statusFacts(status);
    if (run.json) {
        QJsonObject factValues;
        QJsonObject factBytes;
        // Each value goes under its key in "status"; where lostBytes gives a text for a value, it
        // goes under the same key in "statusBytes", which is added only when at least one fact had
        // one.
        for (const auto& [key, value] : facts) {
            factValues.insert(jsonText(key), jsonText(value));
            if (const std::optional<QString> bytes = lostBytes(value))
                factBytes.insert(jsonText(key), *bytes);
        }
        QJsonObject fields{{name("status"), factValues}};
        if (!factBytes.isEmpty())
            fields.insert(name("statusBytes"), factBytes);
        printJson(run.out, name("status"), status, fields);
        // The state read is returned as the operation's outcome in both the JSON and the text
        // form.
        return status;
    }
    // Text form: one "key: value" line per fact, the value passed through shownLine.
    for (const auto& [key, shown] : facts)
        run.out << key << ": " << shownLine(shown) << '\n';
    return status;
}

// Reads only the folder part that partListed names for the kind, then namesListed picks the names
// from it. The kind has already passed checkListKind, because the caller runs an operation's check
// before running it.
Outcome printNames(const OperationRun& run)
{
    const std::string kind = run.value(name("list"));
    const FolderState list = readFolderState(run.files, run.places, FolderParts(partListed(kind)));
    const std::vector<std::string> names = namesListed(list, kind);
    if (run.json) {
        QJsonObject fields{{name("kind"), jsonText(kind)}};
        insertTexts(fields, name("names"), names);
        printJson(run.out, name("list"), list, fields);
        return list;
    }
    // Text form: one name per line; the JSON form carries the kind under "kind" and the names
    // under "names".
    for (const std::string& entry : names)
        run.out << shownLine(entry) << '\n';
    return list;
}

Outcome printStoreCheck(const OperationRun& run)
{
    // The check reads the store and changes nothing; returning it makes its result the exit
    // status, in text and JSON alike.
    const StoreCheck check = checkScenarioStore(run.files, run.places);
    if (run.json)
        printJson(run.out, name("check"), check, {{name("problems"), storeFindingsJson(check.findings)}});
    else
        printStoreFindings(run.out, check.findings);
    return check;
}

// Shows what a set-aside record would bring back; takes it back only with --yes.
Outcome adoptOrShow(const OperationRun& run)
{
    const std::string asked = run.value(name("adopt"));
    // With --yes the record is taken back at once, with no preview printed.
    if (run.parser.isSet(name("yes")))
        return adoptSetAside(run.files, run.places, asked);
    const AdoptionPreview preview = adoptionPreview(run.files, run.places, asked);
    for (const std::string& line : preview.lines)
        run.out << shownLine(line) << '\n';
    // The hint is printed only when the preview is done, and repeats the asked name through
    // shownLine for both the --yes and the --discard form.
    if (preview.done)
        run.out << "Take it back with --adopt " << shownLine(asked) << " --yes, or remove it with --discard "
                << shownLine(asked) << ".\n";
    // The preview itself is the outcome, so a name that cannot be brought back fails the run even
    // without --yes.
    return preview;
}

// The archives named: the value of --install and the arguments after it, each as the player
// named it from the working directory.
std::vector<std::filesystem::path> archivesNamed(const OperationRun& run)
{
    std::vector<std::filesystem::path> archives;
    // The --install values come first, then every positional argument: "--install A.zip B.7z"
    // gives A.zip from the option and B.7z as a positional argument. wrongUse admits positional
    // arguments only for operations with manyValues.
    for (const QString& named : run.parser.values(name("install")) + run.parser.positionalArguments())
        archives.push_back(std::filesystem::absolute(pathFromUtf8(argumentBytes(named))));
    return archives;
}

Outcome installNamed(const OperationRun& run)
{
    // --replace becomes a plain flag: without it, files of the store that the archives bring
    // different contents for are refused.
    return installArchives(run.files, run.places, archivesNamed(run), run.parser.isSet(name("replace")));
}

Outcome previewInstall(const OperationRun& run)
{
    // The install's own dry run: it plans with the same archives and --replace but installs
    // nothing. The caller prints the reports, and the returned outcome gives the exit status.
    InstallOutcome outcome = previewArchiveInstall(run.files, run.places, archivesNamed(run), run.parser.isSet(name("replace")));
    if (run.json)
        printJson(run.out, name("install"), outcome, {{name("install"), installPlanJson(outcome.plan)}});
    else
        printInstallPlan(run.out, outcome.plan);
    return outcome;
}

Outcome removeDroppedAreasNow(const OperationRun& run)
{
    // With an unlimited deadline every dropped undo area is removed in this process. The result is
    // reported as done whatever was removed; only a thrown error, which the caller's outcomeOf
    // catches, makes the run fail.
    removeDroppedUndoAreas(run.files, run.places, QDeadlineTimer(QDeadlineTimer::Forever));
    return {.done = true};
}

} // namespace

std::string OperationRun::value(const QString& option) const
{
    // The value goes through argumentBytes, so a file name reaches the file system as the bytes
    // the player typed.
    return argumentBytes(parser.value(option));
}

const std::vector<OperationOption>& operationOptions()
{
    // valueName is set only for options that take a value. wrongUse refuses any of these options
    // given to an operation whose takes() does not list it.
    static const std::vector<OperationOption> options{
        {name("no-date-files"), name("With --career: copies no date set.")},
        {name("no-clean-up"), name("With --load, --date-set or --career: loads without cleaning up first.")},
        {name("groundstart"), name("With --online: StartOnGround= on or off."), name("on|off")},
        {name("no-ai"), name("With --online: NoAI= on or off."), name("on|off")},
        {dryRunOption(), name("With an operation that changes the game folder: prints what it would do, and changes "
                              "nothing. Exits 0 when it would succeed, 1 when it would be refused or partly fail.")},
        {name("yes"), name("With --adopt: takes the record back instead of showing it.")},
        {name("wine"),
         name("With --launch-settings: the Wine program that starts the game, an absolute path; empty: wine found on "
              "PATH."),
         name("PATH")},
        {name("wine-env"),
         name("With --launch-settings: a variable the game's environment gets; repeated for more; all of them replace "
              "those kept, and an empty one keeps none."),
         name("NAME=VALUE")},
        {name("dll-override"), name("With --launch-settings: Wine's DLL overrides (WINEDLLOVERRIDES); empty: none."),
         name("TEXT")},
        {name("replace"), name("With --install: replaces files of the store that the archives bring different contents "
                               "for, which it otherwise refuses.")},
        {jsonOption(), name("With --status, --list, --check, --find-games, --launch-settings or --dry-run: prints one "
                            "JSON document (described in the manual page) instead of text.")},
    };
    return options;
}

const QString& dryRunOption()
{
    // Static, so the option table, takes() and the run checks share one QString that is built only
    // once.
    static const QString option = name("dry-run");
    return option;
}

const QString& jsonOption()
{
    static const QString option = name("json");
    return option;
}

QStringList CommandLineOperation::takes() const
{
    // For example --install takes replace, dry-run and json; --status takes json only; --fly and
    // the errand take only their own options.
    QStringList all = options;
    if (kind == OperationKind::Changing)
        all << dryRunOption() << jsonOption();
    if (kind == OperationKind::Reading || kind == OperationKind::Searching || kind == OperationKind::Setting)
        all << jsonOption();
    return all;
}

const QString& removeDroppedOperation()
{
    static const QString operation = name("remove-dropped");
    return operation;
}

const std::vector<CommandLineOperation>& commandLineOperations()
{
    // Accepts whatever the parser let through; which options go with which operation is checked
    // separately, against takes(), in wrongUse.
    const auto anyOptions = [](const QCommandLineParser&) { return std::optional<std::string>(); };
    // Entries that give no kind are Changing; the hidden errand is left out of the list of
    // operations offered in usage messages.
    static const std::vector<CommandLineOperation> operations{
        {name("clean-up"), name("Removes the loose scenario files from the game folder."), {}, {}, anyOptions,
         [](const OperationRun& run) -> Outcome { return cleanUpGameFolder(run.files, run.places); }},
        {name("load"),
         name("Loads the listed script SCRIPT: a file of Scenario/Autoscripts whose name begins with 3 or 4, in any "
              "letter case."),
         name("SCRIPT"),
         {name("no-clean-up")}, anyOptions,
         [](const OperationRun& run) -> Outcome {
             // The script name is passed as bytes; whether to clean up comes from --no-clean-up.
             return loadChosenScript(run.files, run.places, run.value(name("load")), cleanUpFirst(run), run.observer);
         }},
        {name("date-set"), name("Loads the date set NAME of Scenario/DateRelated with its season script."), name("NAME"),
         {name("no-clean-up")}, anyOptions,
         [](const OperationRun& run) -> Outcome {
             // Passes the date set name as bytes, along with the clean-up choice.
             return loadChosenDateSet(run.files, run.places, run.value(name("date-set")), cleanUpFirst(run),
                                      run.observer);
         }},
        {name("career"), name("Loads the scenario for the date of the career save SAVE of Savedata."), name("SAVE"),
         {name("no-date-files"), name("no-clean-up")}, anyOptions,
         [](const OperationRun& run) -> Outcome {
             // --no-date-files is inverted here, so by default the date set is copied.
             return loadForCareerSave(run.files, run.places, run.value(name("career")), cleanUpFirst(run),
                                      !run.parser.isSet(name("no-date-files")), run.observer);
         }},
        {name("receive-script"),
         name("Loads a listed script named by another player, in any letter case, over what is there."), name("NAME"),
         {}, anyOptions,
         [](const OperationRun& run) -> Outcome {
             // Takes no clean-up choice: a received script is loaded over what is there.
             return loadReceivedScript(run.files, run.places, run.value(name("receive-script")), run.observer);
         }},
        {name("ai"),
         name("Writes an AI combination (eight digits, two for each aircraft of pnames.str) into the four mission "
              "files."),
         name("COMBINATION"),
         {}, anyOptions,
         [](const OperationRun& run) {
             // The combination text is passed on as typed; checking its digits is left to
             // applyReceivedAiCombination.
             return applyReceivedAiCombination(run.files, run.places, run.value(name("ai")));
         }},
        {name("online"), name("Sets the switches of eaw.ini given with --groundstart and --no-ai."), {},
         {name("groundstart"), name("no-ai")}, checkSwitches,
         [](const OperationRun& run) -> Outcome {
             // Each switch is passed as none when not given, so --online with only --no-ai leaves
             // groundstart as none.
             return setOnlineSwitches(run.files, run.places,
                                      {switchOption(run.parser, "groundstart"), switchOption(run.parser, "no-ai")});
         }},
        {name("music"), name("Makes the music set SET of VK.ini, in any letter case, the active one."), name("SET"), {},
         anyOptions,
         [](const OperationRun& run) -> Outcome { return switchMusic(run.files, run.places, run.value(name("music"))); }},
        {name("fly"), name("Starts the game; returns once it has run 5 seconds (0) or failed (1)."), {}, {}, anyOptions,
         startGameAndWatch, OperationKind::Starting},
        {name("status"), name("Prints the loaded script, date set, music set, AI slots and online switches."), {}, {},
         anyOptions, printStatus, OperationKind::Reading},
        {name("list"), name("Prints one name per line: scripts, saves, date-sets, music or aircraft."), name("KIND"), {},
         checkListKind, printNames, OperationKind::Reading},
        {name("check"),
         name("Reads the scenario store as loads would, changing nothing, and prints per kind the first 20 problems "
              "and a count; exit 0 when none. Kinds: script-lines, patch-files, patch-files-twice, date-sets, "
              "music-sets, season-scripts, letter-case."),
         {}, {}, anyOptions, printStoreCheck, OperationKind::Reading},
        {name("find-games"),
         name("Looks for game folders where Wine games live ($WINEPREFIX, ~/.wine, the prefixes of Lutris, Bottles and "
              "PlayOnLinux) and in the folders named as arguments, and prints each with whether it holds a scenario "
              "store."),
         {}, {}, anyOptions, printFoundGames, OperationKind::Searching},
        {name("launch-settings"),
         name("Keeps how the game of the game folder is started under Wine (--wine, --wine-env, --dll-override), in "
              "the player's settings, and prints the settings kept."),
         {}, {name("wine"), name("wine-env"), name("dll-override")}, anyOptions, keepOrPrintLaunchSettings,
         OperationKind::Setting},
        {name("install"),
         name("Installs the scenario archive ARCHIVE (zip, 7z, rar, tar.gz, tar.bz2, tar.xz), and any further ones "
              "named after it, into the scenario store as one change. Refuses a hostile archive whole."),
         name("ARCHIVE"), {name("replace")}, anyOptions, installNamed, OperationKind::Changing, previewInstall, true},
        {name("undo"), name("Puts the game folder back as it was before the last change."), {}, {}, anyOptions,
         [](const OperationRun& run) { return undoChange(run.files, run.places); }},
        {name("restore-exe"), name("Puts back the original eaw.exe kept before it was first patched."), {}, {},
         anyOptions, [](const OperationRun& run) { return restoreKeptExe(run.files, run.places); }},
        {name("adopt"),
         name("Shows what the undo record or kept eaw.exe NAME, set aside because it could not be trusted, would bring "
              "back (--status lists them); with --yes, takes it back."),
         name("NAME"), {name("yes")}, anyOptions, adoptOrShow},
        {name("discard"), name("Removes the undo record or kept eaw.exe NAME that was set aside."), name("NAME"), {},
         anyOptions, [](const OperationRun& run) { return discardSetAside(run.files, run.places, run.value(name("discard"))); }},
        // The program's own errand, run in the background after a change.
        {removeDroppedOperation(), name("Removes undo areas that a change dropped."), {}, {}, anyOptions, removeDroppedAreasNow,
         OperationKind::Errand},
    };
    return operations;
}
