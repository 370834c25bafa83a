/*
 * Starts the game's eaw.exe through wine, found on PATH, as a detached process running in the game
 * folder. The game file and wine are both checked first, and each failure throws a FileError
 * naming the executable.
 */
#include "platform/GameLauncher.h"

#include "platform/GamePath.h"
#include "platform/Problem.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

void SystemGameLauncher::launch(const std::filesystem::path& gameFolder)
{
    // locate finds the file in any letter case, so "EAW.EXE" is found as well.
    const std::filesystem::path executable = locate(gameFolder, "eaw.exe");
    std::error_code error;
    if (!std::filesystem::is_regular_file(executable, error))
        throw FileError(Problem{executable, "Starting the game", "the game folder has no eaw.exe"});
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        throw FileError(Problem{executable, "Starting the game",
                                "\"wine\" was not found on PATH; it is needed to run the game here"});
    QProcess process;
    process.setProgram(wine);
    // wine gets the executable's full path, as UTF-8, as its only argument.
    process.setArguments({QString::fromStdString(utf8Name(executable))});
    process.setWorkingDirectory(QString::fromStdString(utf8Name(gameFolder)));
    // A detached start does not wait for the game; only a failure to start it is reported.
    if (!process.startDetached())
        throw FileError(Problem{executable, "Starting the game", process.errorString().toStdString()});
}
