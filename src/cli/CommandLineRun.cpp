#include "core/operations/GameUndoRules.h"
#include "cli/CommandLineRun.h"

#include "cli/CommandLine.h"
#include "cli/CommandLineOperations.h"
#include "cli/JsonOutput.h"
#include "cli/PlanOutput.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/host/ProgramArguments.h"
#include "core/base/QtText.h"
#include "core/operations/Preview.h"
#include "core/operations/FolderChanges.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <optional>
#include <ostream>

namespace fs = std::filesystem;

namespace {

std::string text(const QString& value)
{
    return value.toStdString();
}

void print(std::ostream& err, const Reports& reports, const char* teller = "velk-manager: ")
{
    for (const Report& report : toldOnce(reports)) {
        err << teller << shownText(report.summary) << '\n';
        if (report.details.empty())
            continue;
        for (const QString& line : QString::fromStdString(describe(report.details)).split(u'\n'))
            err << "  " << text(line) << '\n';
    }
}

// The undo area that a change replaced goes in a process of its own, as the window removes it
// while idle: the player's next command does not wait for it. Without that process it goes now.
void removeDroppedLater(FileSystem& files, const LoadPlaces& places)
{
    const fs::path& gameFolder = places.gameFolder;
    // Arguments go to the process as UTF-8: a folder named otherwise would not be found.
    if (isValidUtf8(utf8Name(gameFolder))) {
        QProcess remover;
        remover.setProgram(QCoreApplication::applicationFilePath());
        remover.setArguments(
            {QStringLiteral("--game"), qtText(utf8Name(gameFolder)), QStringLiteral("--") + removeDroppedOperation()});
        remover.setStandardInputFile(QProcess::nullDevice());
        remover.setStandardOutputFile(QProcess::nullDevice());
        remover.setStandardErrorFile(QProcess::nullDevice());
        if (remover.startDetached())
            return;
    }
    removeDroppedUndoAreas(files, places, QDeadlineTimer(QDeadlineTimer::Forever));
}

Outcome outcomeOf(const std::function<Outcome(const OperationRun&)>& run, const OperationRun& arguments)
{
    try {
        return run(arguments);
    } catch (const FileError& error) {
        return {.reports = {unfinished(error)}};
    } catch (const std::exception& error) {
        return {.reports = {unfinished(error)}};
    }
}

// Runs a change on a file system that only plans it, and prints the plan.
int runAsPreview(const CommandLineOperation& operation, const OperationRun& arguments, std::ostream& err)
{
    if (operation.preview) {
        const Outcome outcome = outcomeOf(operation.preview, arguments);
        print(err, outcome.reports, "velk-manager (dry run, nothing was changed): ");
        return outcome.succeeded() ? Done : Refused;
    }
    const Preview preview = previewOf(arguments.files, arguments.places, [&](FileSystem& planning, RoadObserver& observer) {
        return outcomeOf(operation.run, {arguments.parser, planning, arguments.places, arguments.out, observer, arguments.json});
    });
    if (arguments.json)
        printJson(arguments.out, operation.name, preview.outcome, {{QStringLiteral("plan"), planJson(preview.plan)}});
    else
        printPlan(arguments.out, preview.plan);
    // What the change would tell, said as the change itself would say it.
    print(err, preview.outcome.reports, "velk-manager (dry run, nothing was changed): ");
    return preview.outcome.succeeded() ? Done : Refused;
}

// Runs one operation on a game folder and returns the exit status.
int run(const CommandLineOperation& operation, const OperationRun& arguments, std::ostream& err)
{
    if (arguments.parser.isSet(dryRunOption()))
        return runAsPreview(operation, arguments, err);
    const Outcome outcome = outcomeOf(operation.run, arguments);
    print(err, outcome.reports);
    // Only a change starts the remover: reading commands leave everything as they found it.
    if (operation.kind == OperationKind::Changing && droppedUndoAreasLeft(arguments.files, arguments.places))
        removeDroppedLater(arguments.files, arguments.places);
    return outcome.succeeded() ? Done : Refused;
}

std::vector<const CommandLineOperation*> askedOperations(const QCommandLineParser& parser)
{
    std::vector<const CommandLineOperation*> asked;
    for (const CommandLineOperation& operation : commandLineOperations()) {
        if (parser.isSet(operation.name))
            asked.push_back(&operation);
    }
    return asked;
}

// What the parser cannot check: one operation, and options only where they mean something. Says
// why the arguments are wrong, if they are; a usage error is told apart from what an operation
// refuses, with an exit status of its own.
std::optional<std::string> wrongUse(const QCommandLineParser& parser)
{
    const std::vector<const CommandLineOperation*> asked = askedOperations(parser);
    if (asked.size() != 1) {
        QStringList offered;
        for (const CommandLineOperation& operation : commandLineOperations()) {
            if (!operation.hidden())
                offered << operation.name;
        }
        return "give exactly one operation (--" + text(offered.join(QStringLiteral(", --"))) + ")";
    }
    const CommandLineOperation& operation = *asked.front();
    for (const OperationOption& option : operationOptions()) {
        if (!parser.isSet(option.name) || operation.takes().contains(option.name))
            continue;
        QStringList takers;
        for (const CommandLineOperation& taker : commandLineOperations()) {
            if (taker.takes().contains(option.name) && !taker.hidden())
                takers << taker.name;
        }
        return "--" + text(option.name) + " goes only with --" + text(takers.join(QStringLiteral(", --")));
    }
    if (parser.isSet(jsonOption()) && operation.kind == OperationKind::Changing && !parser.isSet(dryRunOption()))
        return "--json goes with --" + text(operation.name) + " only together with --dry-run";
    if (operation.kind == OperationKind::Searching) {
        if (parser.isSet(QStringLiteral("game")))
            return "--" + text(operation.name) + " takes the folders to search as arguments, not --game";
        return operation.check(parser);
    }
    if (parser.isSet(QStringLiteral("game")) && parser.value(QStringLiteral("game")).isEmpty())
        return std::string("--game needs the game folder");
    if (!parser.positionalArguments().isEmpty() && !operation.manyValues)
        return std::string("the game folder of an operation is given with --game DIR");
    return operation.check(parser);
}

// The end of the refusal of an operation given no game folder. Of one that only reads, that it
// changed nothing goes without saying: what it needs is said instead.
std::string refusedWithoutGameFolder(const CommandLineOperation& operation)
{
    if (operation.kind == OperationKind::Reading)
        return "--" + text(operation.name) + " reads only a game folder; give the game folder with --game DIR.\n";
    return "Nothing was changed; give the game folder with --game DIR.\n";
}

// The exit status of a run whose status was `status`, once its output is out.
int finished(int status, std::ostream& out, std::ostream& err)
{
    // A listing sent to a full disk or a closed pipe is not a listing given.
    if (!out.flush()) {
        err << "velk-manager: the output could not be written in full.\n";
        return Refused;
    }
    return status;
}

} // namespace

int runCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err, FileSystem& files)
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    std::optional<std::string> wrong;
    if (!parser.parse(arguments)) {
        wrong = text(parser.errorText());
        // Qt's own texts end in a full stop; the hint to --help follows.
        if (wrong->ends_with('.'))
            wrong->pop_back();
    } else
        wrong = wrongUse(parser);
    if (wrong) {
        err << "velk-manager: " << *wrong << ". See velk-manager --help.\n";
        return UsageError;
    }

    const CommandLineOperation& operation = *askedOperations(parser).front();
    RoadObserver quiet;
    if (operation.kind == OperationKind::Searching)
        return finished(run(operation, {parser, files, {}, out, quiet, parser.isSet(jsonOption())}, err), out, err);
    std::error_code error;
    const std::optional<fs::path> folder = absoluteFolder(pathFromUtf8(argumentBytes(parser.value(QStringLiteral("game")))), error);
    if (!folder) {
        err << "velk-manager: the game folder cannot be found (" << error.message() << "). "
            << refusedWithoutGameFolder(operation);
        return Refused;
    }
    const fs::path gameFolder = *folder;
    if (!isGameFolder(files, gameFolder)) {
        err << "velk-manager: " << whyNotAGameFolder(files, gameFolder) << ' ' << refusedWithoutGameFolder(operation);
        return Refused;
    }
    LoadPlaces places{gameFolder, {}};
    try {
        places.store = locate(files, gameFolder, "Scenario");
    } catch (const FileError& unlisted) {
        err << "velk-manager: " << shownLine(unlisted.problem().text()) << ". " << refusedWithoutGameFolder(operation);
        return Refused;
    }
    confineToGameFolder(files, places);
    return finished(run(operation, {parser, files, places, out, quiet, parser.isSet(jsonOption())}, err), out, err);
}
