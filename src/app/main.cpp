#include "cli/CommandLineRun.h"
#include "cli/CommandLine.h"
#include "core/host/GameFolderChoice.h"
#include "window/VelkForm.h"
#include "window/platform/FolderDialog.h"
#include "window/platform/FontConfiguration.h"
#include "core/host/GameLauncher.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "window/platform/MessageBoxReporter.h"
#include "core/host/ProgramArguments.h"
#include "window/platform/WindowSystem.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// Gives the answers that need no window, such as help and the version, on standard output; the
// window system is never started, so they work without a display.
int answerWithoutWindow(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    // Qt ends the program itself once it has printed: the answer must have reached the output
    // (not a full disk, say) for it to end as done. A help longer than the output's buffer has met
    // the failure before the end, which only the stream's error mark remembers.
    std::atexit([] {
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fputs("velk-manager: the output could not be written in full.\n", stderr);
            std::_Exit(EXIT_FAILURE);
        }
    });
    // Prints help or the version and ends the program.
    parser.process(application);
    return EXIT_SUCCESS;
}

// One operation, without a window or a display.
int runOperation(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    RealFileSystem files;
    return runCommandLine(programArguments(argc, argv), std::cout, std::cerr, files);
}

int runWindow(int argc, char* argv[])
{
    FontConfigurationReader fonts;
    QApplication application(argc, argv);
    fonts.wait();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("invalid.velk.manager"));

    QCommandLineParser parser;
    describeCommandLine(parser);
    // The window system has taken its own options out of argv.
    parser.process(programArguments(argc, argv));

    MessageBoxReporter reporter;
    const QStringList arguments = parser.positionalArguments();
    const QString game = QStringLiteral("game");
    if (parser.isSet(game) && !arguments.isEmpty()) {
        reporter.report("Give the game folder once: with --game DIR or as the folder argument.", {});
        return EXIT_FAILURE;
    }
    const QString named = parser.isSet(game) ? parser.value(game) : arguments.value(0);
    std::error_code error;
    // A folder that cannot be told leads to the question for the game folder.
    const std::filesystem::path start = absoluteFolder(pathFromUtf8(argumentBytes(named)), error).value_or(std::filesystem::path());
    RealFileSystem files;
    FolderDialog chooser;
    SettingsGameFolder remembered;
    const std::optional<std::filesystem::path> gameFolder = settleGameFolder(files, start, chooser, remembered, reporter);
    if (!gameFolder)
        return EXIT_FAILURE;

    SystemGameLauncher launcher;
    const auto usedGameFolders = [&remembered] {
        // The files of the open window are fenced into its game folder.
        RealFileSystem anywhere;
        std::vector<std::filesystem::path> folders = remembered.recent();
        std::erase_if(folders, [&anywhere](const std::filesystem::path& folder) { return !isGameFolder(anywhere, folder); });
        return folders;
    };
    std::unique_ptr<VelkForm> form;
    std::function<void(const std::filesystem::path&)> openOn = [&](const std::filesystem::path& folder) {
        // The game folder is the working directory, as the game's own tools expect, by its path as
        // it is, whatever bytes its name holds. Should that fail, the game is still started there.
        std::filesystem::current_path(folder, error);
        auto next = std::make_unique<VelkForm>(
            folder, FormServices{files, reporter, launcher, GameStarter::defaultWatch, usedGameFolders, &chooser});
        QObject::connect(next.get(), &VelkForm::otherGameFolderChosen, next.get(), [&](const std::filesystem::path& other) {
            RealFileSystem anywhere;
            if (!isGameFolder(anywhere, other)) {
                reporter.report(whyNotAGameFolder(anywhere, other) + " The window stays on \"" + utf8Name(form->MyDir) + "\".",
                                {});
                return;
            }
            remembered.remember(other);
            // The window that asked is still in its handler: it gives way once that has returned.
            QTimer::singleShot(0, &application, [&openOn, other] { openOn(other); });
        });
        if (form)
            next->move(form->pos());
        reporter.setParent(next.get());
        next->show();
        form = std::move(next);
    };
    openOn(*gameFolder);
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
    if (asksForOperation(arguments))
        return runOperation(argc, argv);
    if (!windowCanOpen(arguments)) {
        // Over a remote shell, say: a mistyped operation is told as one instead of ending in Qt's abort.
        std::cerr << "velk-manager: no display is set (DISPLAY or WAYLAND_DISPLAY), so the window cannot open; "
                     "the operations of the command line need none.\n";
        return runOperation(argc, argv);
    }
    return runWindow(argc, argv);
}
