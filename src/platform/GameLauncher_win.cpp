/*
 * Starts the game folder's eaw.exe directly as a detached process in that folder, with its first
 * window minimised, and throws a FileError naming the executable when it is missing or will not
 * start.
 */
#include "platform/GameLauncher.h"

#include "platform/GamePath.h"
#include "platform/Problem.h"

#include <QProcess>
#include <QString>

#include <windows.h>

void SystemGameLauncher::launch(const std::filesystem::path& gameFolder)
{
    // No case lookup here: Windows file names already match regardless of case.
    const std::filesystem::path executable = gameFolder / "eaw.exe";
    std::error_code error;
    if (!std::filesystem::is_regular_file(executable, error))
        throw FileError(Problem{executable, "Starting the game", "the game folder has no eaw.exe"});
    QProcess process;
    process.setProgram(QString::fromStdWString(executable.wstring()));
    process.setWorkingDirectory(QString::fromStdWString(gameFolder.wstring()));
    // The modifier adds STARTF_USESHOWWINDOW so that the SW_SHOWMINIMIZED value is honoured.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
    if (!process.startDetached())
        throw FileError(Problem{executable, "Starting the game", process.errorString().toStdString()});
}
