#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Problem.h"
#include "core/host/LaunchSettings.h"

// How a started game ended.
struct GameExit {
    // Ended with a non-zero exit status, or by a signal.
    bool failed = false;
    // For the player: "exit status 1", "signal 9 (Killed)".
    std::string how;
};

// A game that the program started. Dropping it neither stops the game nor waits for it.
class GameProcess {
public:
    virtual ~GameProcess() = default;
    // How the game ended; none while it still runs. Never waits.
    virtual std::optional<GameExit> poll() = 0;
    // The file that receives what the game's runner (Wine) prints; empty when there is none.
    virtual std::filesystem::path outputFile() const = 0;
    // The last `maxBytes` of that output so far; empty when there is none.
    virtual std::string outputTail(std::size_t maxBytes) = 0;
};

// What came of a start: the game, or why it could not be started. With a game, the problems say
// why its output is not kept, if it is not.
struct Launch {
    std::unique_ptr<GameProcess> game;
    Problems problems;
};

// Starts "eaw.exe" of the game folder as a separate process, in that folder, without waiting.
class GameLauncher {
public:
    virtual ~GameLauncher() = default;
    virtual Launch launch(const std::filesystem::path& gameFolder) = 0;
};

// On Windows the executable itself, minimised. Elsewhere through Wine, as the game folder's launch
// settings say: the Wine program kept for it or "wine" found on PATH, the variables kept for it
// added to the program's environment, and WINEPREFIX set to the Wine prefix that holds the game
// folder unless the environment or the settings set it. Wine runs in a session of its own, so that
// it outlives the program, with its output going to the file "Wine.log" of the script folder (or
// nowhere, when that file cannot be used), which first names the settings used.
class SystemGameLauncher : public GameLauncher {
public:
    using SettingsOf = std::function<LaunchSettings(const std::filesystem::path& gameFolder)>;

    // With the settings the player keeps for each game folder (keptLaunchSettings()).
    SystemGameLauncher();
    explicit SystemGameLauncher(SettingsOf settingsOf);

    Launch launch(const std::filesystem::path& gameFolder) override;

private:
    SettingsOf settingsOf_;
};
