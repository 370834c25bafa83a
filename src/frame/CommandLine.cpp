#include "frame/CommandLine.h"

#include <QCommandLineParser>

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Manages the scenario content of the game folder it is started in."));
    // Read "-reverse" or "-stylesheet" as one word, as the window system does, not as "-v" or "-h"
    // among single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("game-folder"),
                                 QStringLiteral("The game folder, instead of the working directory."),
                                 QStringLiteral("[game-folder]"));
}

bool answersWithoutWindow(const QStringList& arguments)
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    // The window system's own options are unknown here; the full check runs once it has taken them.
    parser.parse(arguments);
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
        || parser.isSet(QStringLiteral("version"));
}
