#include "frame/VelkForm.h"
#include "platform/GameLauncher.h"
#include "platform/GamePath.h"
#include "platform/MessageBoxReporter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velk-manager"));
    QApplication::setApplicationVersion(QStringLiteral(VELK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Manages the scenario content of the game folder it is started in."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("game-folder"),
                                 QStringLiteral("The game folder, instead of the working directory."),
                                 QStringLiteral("[game-folder]"));
    parser.process(application);

    // The game folder is the working directory, as the game's own tools expect; an argument
    // only changes that directory, so the game started later inherits the same one.
    const QStringList arguments = parser.positionalArguments();
    if (!arguments.isEmpty() && !QDir::setCurrent(arguments.first())) {
        QMessageBox::critical(nullptr, QStringLiteral("Problem"),
                              QStringLiteral("The game folder \"%1\" cannot be opened.").arg(arguments.first()));
        return 1;
    }

    RealFileSystem files;
    MessageBoxReporter reporter;
    SystemGameLauncher launcher;
    VelkForm form(std::filesystem::current_path(), {files, reporter, launcher});
    reporter.setParent(&form);
    form.show();
    return application.exec();
}
