#include "cli/CommandLineRun.h"

#include "core/aircraft/AiSlots.h"
#include "core/operations/GameFacts.h"
#include "core/operations/GameUndoRules.h"
#include "core/dated/DatedRoad.h"
#include "cli/CommandLine.h"
#include "core/platform/GameStarter.h"
#include "core/music/MusicSets.h"
#include "core/platform/QtText.h"
#include "core/loading/LoadingRoad.h"
#include "core/undo/OriginalExe.h"
#include "core/undo/DroppedAreas.h"
#include "core/undo/UndoLastChange.h"
#include "core/undo/UndoRecorder.h"
#include "core/online/EawIni.h"
#include "core/online/ReceivedScript.h"
#include "core/platform/FileList.h"
#include "core/platform/GamePath.h"
#include "core/platform/ProgramArguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

namespace {

std::string text(const QString& value)
{
    return value.toStdString();
}

void print(std::ostream& err, const Reports& reports)
{
    for (const Report& report : reports) {
        err << "velk-manager: " << shownText(report.summary) << '\n';
        if (report.details.empty())
            continue;
        for (const QString& line : QString::fromStdString(describe(report.details)).split(u'\n'))
            err << "  " << text(line) << '\n';
    }
}

int statusOf(bool done, const Reports& reports)
{
    return done && std::ranges::all_of(reports, &Report::onlyNotes) ? Done : Refused;
}

// A switch value: "on" or "off"; none for anything else.
std::optional<bool> onOff(const QString& value)
{
    if (value == QStringLiteral("on"))
        return true;
    if (value == QStringLiteral("off"))
        return false;
    return std::nullopt;
}

// Runs one operation on a game folder.
class Operations {
public:
    Operations(const QCommandLineParser& parser, OnlineSwitches switches, std::ostream& out, std::ostream& err,
               FileSystem& files, const fs::path& gameFolder)
        : parser_(parser), switches_(switches), out_(out), err_(err), files_(files),
          places_{gameFolder, locate(gameFolder, "Scenario")}
    {
        files_.confine(places_.gameFolder, places_.store);
    }

    int run(const QString& operation)
    {
        const std::map<QString, std::function<int()>> operations{
            {QStringLiteral("clean-up"), [this] { return cleanUpFolder(); }},
            {QStringLiteral("load"), [this] { return load(); }},
            {QStringLiteral("date-set"), [this] { return loadSet(); }},
            {QStringLiteral("career"), [this] { return career(); }},
            {QStringLiteral("receive-script"), [this] { return receive(); }},
            {QStringLiteral("ai"), [this] { return ai(); }},
            {QStringLiteral("online"), [this] { return online(); }},
            {QStringLiteral("music"), [this] { return music(); }},
            {QStringLiteral("fly"), [this] { return fly(); }},
            {QStringLiteral("status"), [this] { return status(); }},
            {QStringLiteral("list"), [this] { return list(); }},
            {QStringLiteral("undo"), [this] { return undo(); }},
            {QStringLiteral("restore-exe"), [this] { return restoreExe(); }},
            {removeDroppedOperation(), [this] { return removeDropped(); }},
        };
        int status = Refused;
        try {
            status = operations.at(operation)();
        } catch (const FileError& error) {
            // What an operation did not deal with, such as the game folder's lock held by another.
            print(err_, {{"The operation could not be finished.", {error.problem()}}});
            return Refused;
        } catch (const std::exception& error) {
            // What the system or the library threw (no memory left, say), told as the window tells it.
            print(err_, {{std::string("The operation could not be finished: ") + error.what(), {}}});
            return Refused;
        }
        if (operation != removeDroppedOperation() && hasDroppedAreas(files_, places_.gameFolder))
            removeDroppedLater();
        return status;
    }

private:
    // The undo area that a change replaced goes in a process of its own, as the window removes it
    // while idle: the player's next command does not wait for it. Without that process it goes now.
    void removeDroppedLater()
    {
        // Arguments go to the process as UTF-8: a folder named otherwise would not be found.
        if (!isValidUtf8(utf8Name(places_.gameFolder))) {
            removeDropped();
            return;
        }
        QProcess remover;
        remover.setProgram(QCoreApplication::applicationFilePath());
        remover.setArguments({QStringLiteral("--game"), qtText(utf8Name(places_.gameFolder)),
                              QStringLiteral("--") + removeDroppedOperation()});
        remover.setStandardInputFile(QProcess::nullDevice());
        remover.setStandardOutputFile(QProcess::nullDevice());
        remover.setStandardErrorFile(QProcess::nullDevice());
        if (!remover.startDetached())
            removeDropped();
    }

    int removeDropped()
    {
        removeDroppedAreas(files_, places_.gameFolder, QDeadlineTimer(QDeadlineTimer::Forever));
        return Done;
    }

    std::string value(const char* name) const { return argumentBytes(parser_.value(QString::fromLatin1(name))); }
    bool cleanUpFirst() const { return !parser_.isSet(QStringLiteral("no-clean-up")); }

    int loaded(const LoadOutcome& outcome)
    {
        print(err_, outcome.reports);
        return statusOf(outcome.loaded && outcome.recorded.has_value(), outcome.reports);
    }

    // Runs one change through a file system that keeps what it removes or replaces for --undo; a
    // change whose undo record could not be completed is not told as done.
    int change(const std::string& operation, const std::function<int(UndoRecorder&)>& changeFolder)
    {
        UndoRecorder changing(files_, gameUndoRules(places_), operation);
        const int status = changeFolder(changing);
        if (const std::optional<Problem> problem = changing.finish()) {
            print(err_, {{"The undo record of this change could not be completed.", {*problem}}});
            return Refused;
        }
        return status;
    }

    int cleanUpFolder()
    {
        return change("clean-up", [&](UndoRecorder& changing) {
            const CleanUpOutcome outcome = cleanUp(changing, places_);
            print(err_, outcome.reports);
            return statusOf(outcome.recordReset, outcome.reports);
        });
    }

    int load()
    {
        return change("load of " + value("load"), [&](UndoRecorder& changing) {
            return loaded(loadDirectScript(changing, places_, value("load"), cleanUpFirst(), quiet_));
        });
    }

    int loadSet()
    {
        const std::string name = value("date-set");
        const std::vector<DateSet> sets = readDateSets(files_, places_.store);
        const auto set = std::ranges::find(sets, name, &DateSet::name);
        if (set == sets.end()) {
            print(err_, {{"There is no date set \"" + name + "\" in Scenario/DateRelated; nothing was loaded.", {}}});
            return Refused;
        }
        const LoadRecord record = loadedRecord();
        return change("load of the date set " + name, [&](UndoRecorder& changing) {
            return loaded(loadDateSet(changing, places_, *set, cleanUpFirst(), record.script, quiet_));
        });
    }

    int career()
    {
        const std::string save = value("career");
        if (!isScriptName(save)) {
            print(err_, {{"A career save is named by its plain file name in Savedata; nothing was loaded.", {}}});
            return Refused;
        }
        return change("load for the career save " + save, [&](UndoRecorder& changing) {
            return loaded(loadCareer(changing, places_, locate(locate(places_.gameFolder, "Savedata"), save),
                                     cleanUpFirst(), !parser_.isSet(QStringLiteral("no-date-files")),
                                     readDateSets(files_, places_.store), quiet_));
        });
    }

    int receive()
    {
        const FileList scripts = listScripts(files_, places_.store);
        if (scripts.listingProblem()) {
            print(err_, {{"The scripts could not be listed, so the received one cannot be checked; nothing was loaded.",
                          {*scripts.listingProblem()}}});
            return Refused;
        }
        return change("load of " + value("receive-script"), [&](UndoRecorder& changing) {
            return loaded(loadReceivedScript(changing, places_, value("receive-script"), scripts.entries(), quiet_));
        });
    }

    int ai()
    {
        return change("AI combination " + value("ai"), [&](UndoRecorder& changing) {
            const Reports reports = applyAiCombination(changing, places_.gameFolder, value("ai"));
            print(err_, reports);
            return statusOf(true, reports);
        });
    }

    int online()
    {
        return change("eaw.ini save", [&](UndoRecorder& changing) {
            const SwitchSave save = setOnlineSwitches(changing, places_.gameFolder, switches_);
            print(err_, save.reports);
            return statusOf(save.saved, save.reports);
        });
    }

    int music()
    {
        const std::string chosen = value("music");
        return change("music switch to " + chosen, [&](UndoRecorder& changing) {
            const MusicSwitch result =
                chooseMusicSet(changing, places_.gameFolder, locate(places_.store, "VK.ini"), chosen);
            if (result.outcome == MusicSwitch::Outcome::Switched)
                return Done;
            print(err_, {{musicSwitchSummary(result.outcome, result.active, chosen), result.problems}});
            return Refused;
        });
    }

    int fly()
    {
        SystemGameLauncher launcher;
        GameStarter starter(launcher);
        const GameStart start = starter.startAndWait(places_.gameFolder);
        if (const std::string message = gameStartMessage(start); !message.empty())
            print(err_, {{message, start.problems}});
        const bool running = start.outcome == GameStart::Outcome::Running || start.outcome == GameStart::Outcome::Ended;
        return running ? Done : Refused;
    }

    int status()
    {
        Problems unread;
        for (const auto& [key, shown] : gameStatus(files_, places_.gameFolder, places_.store, unread))
            out_ << key << ": " << shownLine(shown) << '\n';
        return told(unread, "Some of the game's files could not be read; what they hold shows empty.");
    }

    int list()
    {
        std::vector<std::string> names;
        Problems unread;
        listNames(files_, places_.gameFolder, places_.store, value("list"), names, unread);
        for (const std::string& name : names)
            out_ << shownLine(name) << '\n';
        return told(unread, "Some of the game's files could not be read; what they hold is left out.");
    }

    // What a report of the game folder could not read, told after it.
    int told(const Problems& unread, const std::string& summary)
    {
        if (unread.empty())
            return Done;
        print(err_, {{summary, unread}});
        return Refused;
    }

    int undo()
    {
        const UndoOutcome outcome = undoLastChange(files_, gameUndoRules(places_));
        print(err_, outcome.reports);
        return statusOf(outcome.undone, outcome.reports);
    }

    int restoreExe()
    {
        return change("restore of the original eaw.exe", [&](UndoRecorder& changing) {
            const Reports reports = restoreOriginalExe(changing, places_);
            print(err_, reports);
            return statusOf(true, reports);
        });
    }

    LoadRecord loadedRecord()
    {
        try {
            return readLoadRecord(files_, loadRecordPath(places_.store));
        } catch (const FileError&) {
            return {};
        }
    }

    const QCommandLineParser& parser_;
    OnlineSwitches switches_;
    std::ostream& out_;
    std::ostream& err_;
    FileSystem& files_;
    LoadPlaces places_;
    RoadObserver quiet_;
};

// Checks what the parser cannot: one operation, and options only where they mean something.
// Returns the operation, or writes why the arguments are wrong.
std::optional<QString> operationOf(const QCommandLineParser& parser, OnlineSwitches& switches, std::string& wrong)
{
    QStringList asked;
    for (const QString& name : operationNames()) {
        if (parser.isSet(name))
            asked << name;
    }
    if (asked.size() != 1) {
        QStringList offered = operationNames();
        offered.removeOne(removeDroppedOperation());
        wrong = "give exactly one operation (--" + text(offered.join(QStringLiteral(", --"))) + ")";
        return std::nullopt;
    }
    const QString operation = asked.front();
    for (const auto& [option, operations] : operationOptions()) {
        if (parser.isSet(option) && !operations.contains(operation)) {
            wrong = "--" + text(option) + " goes only with --" + text(operations.join(QStringLiteral(", --")));
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("game")) && parser.value(QStringLiteral("game")).isEmpty()) {
        wrong = "--game needs the game folder";
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        wrong = "the game folder of an operation is given with --game DIR";
        return std::nullopt;
    }
    if (operation == QStringLiteral("online")) {
        for (const auto& [option, target] : {std::pair{"groundstart", &OnlineSwitches::startOnGround},
                                             std::pair{"no-ai", &OnlineSwitches::noAi}}) {
            if (!parser.isSet(QString::fromLatin1(option)))
                continue;
            switches.*target = onOff(parser.value(QString::fromLatin1(option)));
            if (!(switches.*target)) {
                wrong = std::string("--") + option + " takes on or off";
                return std::nullopt;
            }
        }
        if (!switches.startOnGround && !switches.noAi) {
            wrong = "--online needs --groundstart on|off, --no-ai on|off or both";
            return std::nullopt;
        }
    }
    if (operation == QStringLiteral("list")) {
        const QString kind = parser.value(QStringLiteral("list"));
        if (!QStringList{QStringLiteral("scripts"), QStringLiteral("saves"), QStringLiteral("date-sets"),
                         QStringLiteral("music"), QStringLiteral("aircraft")}
                 .contains(kind)) {
            wrong = "--list takes scripts, saves, date-sets, music or aircraft";
            return std::nullopt;
        }
    }
    return operation;
}

} // namespace

int runCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err, FileSystem& files)
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    OnlineSwitches switches;
    std::string wrong;
    std::optional<QString> operation;
    if (!parser.parse(arguments)) {
        wrong = text(parser.errorText());
        // Qt's own texts end in a full stop; the hint to --help follows.
        if (wrong.ends_with('.'))
            wrong.pop_back();
    } else
        operation = operationOf(parser, switches, wrong);
    if (!operation) {
        err << "velk-manager: " << wrong << ". See velk-manager --help.\n";
        return UsageError;
    }

    std::error_code error;
    const std::optional<fs::path> folder = absoluteFolder(pathFromUtf8(argumentBytes(parser.value(QStringLiteral("game")))), error);
    if (!folder) {
        err << "velk-manager: the game folder cannot be found (" << error.message()
            << "). Nothing was changed; give the game folder with --game DIR.\n";
        return Refused;
    }
    const fs::path gameFolder = *folder;
    if (!isGameFolder(gameFolder)) {
        err << "velk-manager: \"" << utf8Name(gameFolder)
            << "\" is not a game folder: it holds no eaw.exe. Nothing was changed; give the game folder with --game DIR.\n";
        return Refused;
    }
    Operations operations(parser, switches, out, err, files, gameFolder);
    const int status = operations.run(*operation);
    // A listing sent to a full disk or a closed pipe is not a listing given.
    if (!out.flush()) {
        err << "velk-manager: the output could not be written in full.\n";
        return Refused;
    }
    return status;
}
