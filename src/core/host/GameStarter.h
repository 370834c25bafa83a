#pragma once

#include "core/host/GameLauncher.h"
#include "core/base/Problem.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What came of starting the game.
struct GameStart {
    enum class State {
        // Still running when the watch was over.
        Running,
        // Ended within the watch without a failure.
        Ended,
        // Ended within the watch with a failure.
        Failed,
        // Could not be started: `problems` says why.
        NotStarted,
        // The game started last still runs: nothing was started.
        AlreadyRunning,
    };
    State state = State::Running;
    // Why it was not started; of a failure, why Wine's output was not kept, if it was not.
    Problems problems;
    // Of a failure: how the game ended, the last lines Wine printed and the file that holds them all.
    std::string how;
    std::vector<std::string> lastLines;
    std::filesystem::path outputFile;
    // Wine's words say that its 32-bit part, which the game needs, is missing.
    bool wine32Missing = false;
};

// Starts the game and watches it for its first seconds, so that a start that fails at once is
// seen. The seconds count from the end of Wine's own preparation of a new prefix, which can take
// longer than the watch: the game itself starts only after it. Keeps the game it started last, so that it is not started twice while it runs. Never
// stops the game; dropping the starter only ends the watch.
class GameStarter {
public:
    using Done = std::function<void(const GameStart&)>;

    static constexpr std::chrono::milliseconds defaultWatch{5000};

    explicit GameStarter(GameLauncher& launcher, std::chrono::milliseconds watch = defaultWatch);

    // Hands the outcome to `done`: at once when nothing was started or the game has ended
    // already, else from the event loop when the game ends or the watch is over.
    void start(const std::filesystem::path& gameFolder, Done done);
    // The same for a caller without an event loop: waits for the outcome.
    GameStart startAndWait(const std::filesystem::path& gameFolder);
    // The game started last is starting or runs.
    bool running();

private:
    // The outcome known right after the start, if any.
    std::optional<GameStart> launch(const std::filesystem::path& gameFolder);
    // The outcome once the game has ended or the watch is over.
    std::optional<GameStart> settled();
    // Whether Wine is still preparing its prefix; the watch starts again once it has.
    bool preparingPrefix();
    GameStart outcomeOf(const GameExit& exit);
    void check();

    GameLauncher& launcher_;
    std::chrono::milliseconds watch_;
    std::unique_ptr<GameProcess> game_;
    // Why the game's output is not kept, if it is not.
    Problems outputUnkept_;
    std::chrono::steady_clock::time_point startedAt_;
    enum class Preparation { Unseen, Running, Over };
    Preparation preparation_ = Preparation::Unseen;
    Done done_;
    QTimer poll_;
};
