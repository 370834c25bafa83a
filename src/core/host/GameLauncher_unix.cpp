#include "core/host/GameLauncher.h"

#include "core/files/Fence.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"
#include "core/host/LaunchSettings.h"
#include "core/host/WineSetup.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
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
    // Wine's own output starts `outputStart` bytes into the log, after the launch settings.
    WineGame(pid_t pid, std::optional<WineLog> log, off_t outputStart)
        : pid_(pid), log_(std::move(log)), outputStart_(outputStart)
    {
    }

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
        const off_t from = std::max<off_t>(outputStart_, status.st_size - off_t(maxBytes));
        if (from >= status.st_size)
            return {};
        std::string bytes(std::size_t(status.st_size - from), '\0');
        const ssize_t read = ::pread(log_->descriptor.get(), bytes.data(), bytes.size(), from);
        bytes.resize(read > 0 ? std::size_t(read) : 0);
        return bytes;
    }

private:
    pid_t pid_;
    std::optional<WineLog> log_;
    off_t outputStart_;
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

// The game's environment: the program's own with the variables of the settings, and WINEPREFIX
// naming the prefix that holds the game folder unless either sets it. `told` gets a line for each
// of them and for Wine's variables the program's environment brings, saying where it came from.
std::vector<std::string> environmentFor(const fs::path& gameFolder, const LaunchSettings& launchSettings,
                                        std::vector<std::string>& told)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    std::set<std::string> setHere;
    const auto set = [&](const std::string& name, const std::string& value, const std::string& from) {
        std::erase_if(entries, [&name](const std::string& entry) { return entry.starts_with(name + "="); });
        entries.push_back(name + "=" + value);
        told.push_back(name + "=" + value + " (" + from + ")");
        setHere.insert(name);
    };
    for (const EnvironmentVariable& variable : launchSettings.environment)
        set(variable.name, variable.value, "kept for this game folder");
    if (!launchSettings.dllOverrides.empty())
        set("WINEDLLOVERRIDES", launchSettings.dllOverrides, "kept for this game folder");
    const char* chosen = std::getenv("WINEPREFIX");
    if ((chosen == nullptr || *chosen == '\0') && !setHere.contains("WINEPREFIX")) {
        if (const std::optional<fs::path> prefix = winePrefixOf(gameFolder))
            set("WINEPREFIX", prefix->string(), "the prefix that holds the game folder");
    }
    for (const std::string name : {"WINEPREFIX", "WINEDLLOVERRIDES"}) {
        const char* inherited = std::getenv(name.c_str());
        if (inherited != nullptr && *inherited != '\0' && !setHere.contains(name))
            told.push_back(name + "=" + inherited + " (from the program's environment)");
    }
    return entries;
}

// The Wine program the settings name, or "wine" found on PATH.
template <typename Refuse>
std::string wineProgram(const LaunchSettings& settings, std::vector<std::string>& told, const Refuse& refuse)
{
    if (!settings.wine.empty()) {
        told.push_back("wine: " + settings.wine.string() + " (kept for this game folder)");
        return settings.wine.string();
    }
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        refuse("\"wine\" was not found on PATH; it is needed to run the game here");
    std::string program = QFile::encodeName(wine).toStdString();
    told.push_back("wine: " + program + " (found on PATH)");
    return program;
}

// Names the settings used at the top of the log; returns where Wine's own output begins.
off_t tellSettings(const WineLog& log, const std::vector<std::string>& told)
{
    std::string header = "velk-manager starts the game with these launch settings:\n";
    for (const std::string& line : told)
        header += "  " + line + "\n";
    header += "Wine's output follows.\n\n";
    // A log that cannot take them still takes Wine's words.
    const ssize_t written = ::write(log.descriptor.get(), header.data(), header.size());
    return written > 0 ? off_t(written) : 0;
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
Launch start(const fs::path& gameFolder, const LaunchSettings& settings)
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
    // Settings written into the file by hand are held to the same rules as those kept through the program.
    if (const Problems unusable = launchSettingsProblems(settings); !unusable.empty())
        refuse("the launch settings kept for this game folder cannot be used: " + unusable.front().text());
    std::vector<std::string> told;
    const std::string program = wineProgram(settings, told, refuse);
    std::vector<std::string> environment = environmentFor(gameFolder, settings, told);
    // The log only keeps Wine's words for a start that fails: without it the game still starts.
    Launch launched;
    std::optional<WineLog> log;
    off_t outputStart = 0;
    try {
        log.emplace(openWineLog(gameFolder));
        outputStart = tellSettings(*log, told);
    } catch (const FileError& unusable) {
        launched.problems.push_back(unusable.problem());
    }

    // A session of its own and no pipe to the program: the game outlives the program, and its
    // output never waits for a reader.
    SpawnSettings spawn;
    const auto check = [&refuse](int result) {
        if (result != 0)
            refuse(std::generic_category().message(result));
    };
    check(posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0));
    if (log) {
        check(posix_spawn_file_actions_adddup2(&spawn.actions, log->descriptor.get(), STDOUT_FILENO));
        check(posix_spawn_file_actions_adddup2(&spawn.actions, log->descriptor.get(), STDERR_FILENO));
    } else {
        check(posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0));
        check(posix_spawn_file_actions_adddup2(&spawn.actions, STDOUT_FILENO, STDERR_FILENO));
    }
    check(posix_spawn_file_actions_addchdir_np(&spawn.actions, gameFolder.c_str()));
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    check(posix_spawnattr_setsigmask(&spawn.attributes, &noSignals));
    check(posix_spawnattr_setsigdefault(&spawn.attributes, &allSignals));
    check(posix_spawnattr_setflags(&spawn.attributes,
                                   POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

    std::vector<std::string> arguments{program, executable.string()};
    pid_t pid = 0;
    const int result = posix_spawn(&pid, program.c_str(), &spawn.actions, &spawn.attributes,
                                   pointersTo(arguments).data(), pointersTo(environment).data());
    if (result != 0)
        refuse("\"" + program + "\" could not be run (" + std::generic_category().message(result) + ")");
    launched.game = std::make_unique<WineGame>(pid, std::move(log), outputStart);
    return launched;
}

} // namespace

Launch SystemGameLauncher::launch(const std::filesystem::path& gameFolder)
{
    try {
        return start(gameFolder, settingsOf_(gameFolder));
    } catch (const FileError& error) {
        return {nullptr, {error.problem()}};
    }
}
