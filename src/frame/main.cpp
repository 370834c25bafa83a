#include "frame/CommandLine.h"
#include "frame/VelkForm.h"
#include "platform/GameLauncher.h"
#include "platform/GamePath.h"
#include "platform/MessageBoxReporter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>

#include <cstdlib>

namespace {

// Gives the answers that need no window, such as help and the version, on standard output; the
// window system is never started, so they work without a display.
int answerWithoutWindow(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    // Prints help or the version and ends the program.
    parser.process(application);
    return EXIT_SUCCESS;
}

int runWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("invalid.velk.VelkManager"));

    QCommandLineParser parser;
    describeCommandLine(parser);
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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("velk-manager"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELK_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (answersWithoutWindow(arguments))
        return answerWithoutWindow(argc, argv);
    return runWindow(argc, argv);
}
