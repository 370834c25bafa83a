#include "cli/CommandLine.h"

#include <QCommandLineParser>

#include <algorithm>

namespace {

QCommandLineOption option(const char* name, const char* description, const char* value = nullptr)
{
    if (!value)
        return {QString::fromLatin1(name), QString::fromLatin1(description)};
    return {QString::fromLatin1(name), QString::fromLatin1(description), QString::fromLatin1(value)};
}

void parseLeniently(const QStringList& arguments, QCommandLineParser& parser)
{
    describeCommandLine(parser);
    // The window system's own options are unknown here; the full check runs once it has taken them.
    parser.parse(arguments);
}

} // namespace

const QStringList& operationNames()
{
    static const QStringList names{
        QStringLiteral("clean-up"),       QStringLiteral("load"), QStringLiteral("date-set"),
        QStringLiteral("career"),         QStringLiteral("receive-script"), QStringLiteral("ai"),
        QStringLiteral("online"),         QStringLiteral("music"), QStringLiteral("fly"),
        QStringLiteral("status"),         QStringLiteral("list"),  QStringLiteral("undo"),
        QStringLiteral("restore-exe"),    removeDroppedOperation()};
    return names;
}

const std::vector<std::pair<QString, QStringList>>& operationOptions()
{
    static const std::vector<std::pair<QString, QStringList>> options{
        {QStringLiteral("no-clean-up"), {QStringLiteral("load"), QStringLiteral("date-set"), QStringLiteral("career")}},
        {QStringLiteral("no-date-files"), {QStringLiteral("career")}},
        {QStringLiteral("groundstart"), {QStringLiteral("online")}},
        {QStringLiteral("no-ai"), {QStringLiteral("online")}},
    };
    return options;
}

const QString& removeDroppedOperation()
{
    static const QString name = QStringLiteral("remove-dropped");
    return name;
}

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Manages the scenario content of a game folder: in a window, or with one operation from the command "
        "line, without a display."));
    // Read "-reverse" or "-stylesheet" as one word, as the window system does, not as "-v" or "-h"
    // among single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        option("game", "The game folder to work on, instead of the working directory.", "DIR"),
        option("clean-up", "Removes the loose scenario files from the game folder."),
        option("load", "Loads the scenario script SCRIPT of Scenario/Autoscripts.", "SCRIPT"),
        option("date-set", "Loads the date set NAME of Scenario/DateRelated with its season script.", "NAME"),
        option("career", "Loads the scenario for the date of the career save SAVE of Savedata.", "SAVE"),
        option("no-date-files", "With --career: copies no date set."),
        option("no-clean-up", "With --load, --date-set or --career: loads without cleaning up first."),
        option("receive-script", "Loads a script named by another player, over what is there.", "NAME"),
        option("ai", "Writes an AI combination (eight digits) into the four mission files.", "COMBINATION"),
        option("online", "Sets the switches of eaw.ini given with --groundstart and --no-ai."),
        option("groundstart", "With --online: StartOnGround= on or off.", "on|off"),
        option("no-ai", "With --online: NoAI= on or off.", "on|off"),
        option("music", "Makes the music set SET the active one.", "SET"),
        option("fly", "Starts the game; returns once it has run 5 seconds (0) or failed (1)."),
        option("status", "Prints the loaded script, date set, music set, AI slots and online switches."),
        option("list", "Prints one name per line: scripts, saves, date-sets, music or aircraft.", "KIND"),
        option("undo", "Puts the game folder back as it was before the last change."),
        option("restore-exe", "Puts back the original eaw.exe kept before it was first patched."),
    });
    // The program's own errand, run in the background after a change: not for players.
    QCommandLineOption removeDropped(removeDroppedOperation(), QStringLiteral("Removes undo areas that a change dropped."));
    removeDropped.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(removeDropped);
    parser.addPositionalArgument(QStringLiteral("game-folder"),
                                 QStringLiteral("The game folder for the window, instead of the working directory."),
                                 QStringLiteral("[game-folder]"));
}

bool answersWithoutWindow(const QStringList& arguments)
{
    QCommandLineParser parser;
    parseLeniently(arguments, parser);
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
        || parser.isSet(QStringLiteral("version"));
}

bool asksForOperation(const QStringList& arguments)
{
    QCommandLineParser parser;
    parseLeniently(arguments, parser);
    const auto isSet = [&parser](const QString& name) { return parser.isSet(name); };
    return std::ranges::any_of(operationNames(), isSet)
        || std::ranges::any_of(operationOptions(), isSet, &std::pair<QString, QStringList>::first);
}
