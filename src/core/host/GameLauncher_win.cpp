/*
 * Starts eaw.exe on Windows as a minimised process of its own, in the game folder, and watches it
 * through its process handle. launch refuses a missing executable, or a link that the Fence says
 * leads outside the game folder, before it calls CreateProcessW. Each refusal comes back as a
 * Launch with no game and one problem. WindowsGame owns the process handle and closes it when
 * dropped, which leaves the game running. poll asks without waiting and keeps the first outcome,
 * so later calls repeat it; the game's output is not captured, so outputFile and outputTail are
 * always empty.
 */
#include "core/host/GameLauncher.h"

#include "core/files/Fence.h"
#include "core/files/NativeFile.h"
#include "core/base/Problem.h"
#include "core/files/WindowsFile.h"

#include <string>
#include <vector>

namespace {

// eaw.exe running on its own; the handle only lets the program see when and how it ends.
class WindowsGame : public GameProcess {
public:
    explicit WindowsGame(HANDLE process) : process_(process) {}
    ~WindowsGame() override { CloseHandle(process_); }
    WindowsGame(const WindowsGame&) = delete;
    WindowsGame& operator=(const WindowsGame&) = delete;

    std::optional<GameExit> poll() override
    {
        if (exit_)
            return exit_;
        // A timeout of zero only looks: WAIT_TIMEOUT means it still runs and WAIT_OBJECT_0 that it
        // has ended, while any other state is kept as a failure.
        const DWORD state = WaitForSingleObject(process_, 0);
        if (state == WAIT_TIMEOUT)
            return std::nullopt;
        DWORD code = 0;
        if (state != WAIT_OBJECT_0 || !GetExitCodeProcess(process_, &code))
            exit_ = GameExit{true, "its end could not be watched (" + systemMessage(GetLastError()) + ")"};
        else
            exit_ = GameExit{code != 0, "exit code " + std::to_string(code)};
        return exit_;
    }

    std::filesystem::path outputFile() const override { return {}; }
    std::string outputTail(std::size_t) override { return {}; }

private:
    HANDLE process_;
    std::optional<GameExit> exit_;
};

} // namespace

Launch SystemGameLauncher::launch(const std::filesystem::path& gameFolder)
{
    const std::filesystem::path executable = gameFolder / L"eaw.exe";
    std::error_code error;
    if (!std::filesystem::is_regular_file(executable, error))
        return {nullptr, {{executable, "Starting the game", "the game folder has no eaw.exe"}}};
    // The game is judged as every file the program reads: by where its link leads.
    if (InputFile::isLink(executable) && !Fence(gameFolder, gameFolder / L"Scenario").mayFollow(executable))
        return {nullptr,
                {{executable, "Starting the game", "it is a link that leads outside the game folder; it is not started"}}};

    // CreateProcessW may write into the command line, so it gets its own copy.
    std::wstring commandText = L"\"" + executable.wstring() + L"\"";
    // The path is quoted so that a folder with spaces stays one argument, and the copy ends with a
    // NUL because CreateProcessW wants a writable, terminated string.
    std::vector<wchar_t> commandLine(commandText.begin(), commandText.end());
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // STARTF_USESHOWWINDOW makes the game's first window use SW_SHOWMINIMIZED.
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION started{};
    // FALSE keeps the program's handles out of the game, a null environment passes on the
    // program's own, and the game folder becomes its working folder.
    if (!CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        gameFolder.c_str(), &startup, &started))
        return {nullptr, {{executable, "Starting the game", systemMessage(GetLastError())}}};
    // Only the process handle is needed, so the thread handle is closed at once rather than held
    // open.
    CloseHandle(started.hThread);
    return {std::make_unique<WindowsGame>(started.hProcess), {}};
}
