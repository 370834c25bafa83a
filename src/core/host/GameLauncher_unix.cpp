#include "core/host/GameLauncher.h"

#include "core/files/Fence.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"
#include "core/host/WineSetup.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char** environ;

namespace {

GameExit exitOf(int status)
{
    if (WIFEXITED(status))
        return {WEXITSTATUS(status) != 0, "exit status " + std::to_string(WEXITSTATUS(status))};
    const int number = WTERMSIG(status);
    return {true, "signal " + std::to_string(number) + " (" + ::strsignal(number) + ")"};
}

// Wine running the game, a child of the program until it ends.
class WineGame : public GameProcess {
public:
    WineGame(pid_t pid, std::optional<WineLog> log) : pid_(pid), log_(std::move(log)) {}

    std::optional<GameExit> poll() override
    {
        if (exit_)
            return exit_;
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == pid_)
            exit_ = exitOf(status);
        else if (ended < 0 && errno != EINTR)
            exit_ = GameExit{true, "its end could not be watched (" + std::generic_category().message(errno) + ")"};
        return exit_;
    }

    std::filesystem::path outputFile() const override { return log_ ? log_->file : fs::path(); }

    std::string outputTail(std::size_t maxBytes) override
    {
        struct stat status {};
        if (!log_ || ::fstat(log_->descriptor.get(), &status) != 0)
            return {};
        const off_t from = std::max<off_t>(0, status.st_size - off_t(maxBytes));
        std::string bytes(std::size_t(status.st_size - from), '\0');
        const ssize_t read = ::pread(log_->descriptor.get(), bytes.data(), bytes.size(), from);
        bytes.resize(read > 0 ? std::size_t(read) : 0);
        return bytes;
    }

private:
    pid_t pid_;
    std::optional<WineLog> log_;
    std::optional<GameExit> exit_;
};

// posix_spawn's two settings objects, released when dropped.
struct SpawnSettings {
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// The program's environment, with WINEPREFIX naming the prefix that holds the game folder unless
// the player has chosen one.
std::vector<std::string> environmentFor(const fs::path& gameFolder)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    const char* chosen = std::getenv("WINEPREFIX");
    if (chosen != nullptr && *chosen != '\0')
        return entries;
    if (const std::optional<fs::path> prefix = winePrefixOf(gameFolder)) {
        std::erase_if(entries, [](const std::string& entry) { return entry.starts_with("WINEPREFIX="); });
        entries.push_back("WINEPREFIX=" + prefix->string());
    }
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The started game; a FileError says why it could not be started.
Launch start(const fs::path& gameFolder)
{
    // Judged on the disk it starts from, not through the program's file system.
    RealFileSystem disk;
    const fs::path executable = locate(disk, gameFolder, "eaw.exe");
    const auto refuse = [&executable](const std::string& reason) {
        throw FileError({executable, "Starting the game", reason});
    };
    std::error_code error;
    if (!fs::is_regular_file(executable, error))
        refuse("the game folder has no eaw.exe");
    // The game is judged as every file the program reads: by where its link leads.
    if (fs::is_symlink(executable, error) && !Fence(gameFolder, locate(disk, gameFolder, "Scenario")).mayFollow(executable))
        refuse("it is a link that leads outside the game folder; it is not started");
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        refuse("\"wine\" was not found on PATH; it is needed to run the game here");
    // The log only keeps Wine's words for a start that fails: without it the game still starts.
    Launch launched;
    std::optional<WineLog> log;
    try {
        log.emplace(openWineLog(gameFolder));
    } catch (const FileError& unusable) {
        launched.problems.push_back(unusable.problem());
    }

    // A session of its own and no pipe to the program: the game outlives the program, and its
    // output never waits for a reader.
    SpawnSettings settings;
    const auto check = [&refuse](int result) {
        if (result != 0)
            refuse(std::generic_category().message(result));
    };
    check(posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0));
    if (log) {
        check(posix_spawn_file_actions_adddup2(&settings.actions, log->descriptor.get(), STDOUT_FILENO));
        check(posix_spawn_file_actions_adddup2(&settings.actions, log->descriptor.get(), STDERR_FILENO));
    } else {
        check(posix_spawn_file_actions_addopen(&settings.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0));
        check(posix_spawn_file_actions_adddup2(&settings.actions, STDOUT_FILENO, STDERR_FILENO));
    }
    check(posix_spawn_file_actions_addchdir_np(&settings.actions, gameFolder.c_str()));
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    check(posix_spawnattr_setsigmask(&settings.attributes, &noSignals));
    check(posix_spawnattr_setsigdefault(&settings.attributes, &allSignals));
    check(posix_spawnattr_setflags(&settings.attributes,
                                   POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

    std::string program = QFile::encodeName(wine).toStdString();
    std::vector<std::string> arguments{program, executable.string()};
    std::vector<std::string> environment = environmentFor(gameFolder);
    pid_t pid = 0;
    const int result = posix_spawn(&pid, program.c_str(), &settings.actions, &settings.attributes,
                                   pointersTo(arguments).data(), pointersTo(environment).data());
    if (result != 0)
        refuse("\"" + program + "\" could not be run (" + std::generic_category().message(result) + ")");
    launched.game = std::make_unique<WineGame>(pid, std::move(log));
    return launched;
}

} // namespace

Launch SystemGameLauncher::launch(const std::filesystem::path& gameFolder)
{
    try {
        return start(gameFolder);
    } catch (const FileError& error) {
        return {nullptr, {error.problem()}};
    }
}
