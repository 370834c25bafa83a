#include "cli/CommandLine.h"

#include "cli/CommandLineOperations.h"

#include <QCommandLineParser>

#include <algorithm>

namespace {

QCommandLineOption option(const QString& name, const QString& description, const QString& valueName)
{
    if (valueName.isEmpty())
        return {name, description};
    return {name, description, valueName};
}

void parseLeniently(const QStringList& arguments, QCommandLineParser& parser)
{
    describeCommandLine(parser);
    // The window system's own options are unknown here; the full check runs once it has taken them.
    parser.parse(arguments);
}

} // namespace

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
    parser.addOption(option(QStringLiteral("game"), QStringLiteral("The game folder to work on, instead of the working directory."),
                            QStringLiteral("DIR")));
    // Each operation, followed by the options that go with it that no operation before took.
    QStringList described;
    for (const CommandLineOperation& operation : commandLineOperations()) {
        QCommandLineOption named = option(operation.name, operation.description, operation.valueName);
        if (operation.hidden())
            named.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(named);
        for (const OperationOption& goesWith : operationOptions()) {
            if (operation.takes().contains(goesWith.name) && !described.contains(goesWith.name)) {
                parser.addOption(option(goesWith.name, goesWith.description, goesWith.valueName));
                described << goesWith.name;
            }
        }
    }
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
    return std::ranges::any_of(commandLineOperations(), isSet, &CommandLineOperation::name)
        || std::ranges::any_of(operationOptions(), isSet, &OperationOption::name);
}
