#include "core/host/GameStarter.h"

#include "core/base/GamePath.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds pollInterval{50};
// Bounds of what the player is shown of Wine's output.
constexpr std::size_t outputTailBytes = 64 * 1024;
constexpr std::size_t shownLines = 10;
constexpr std::size_t shownLineBytes = 200;

// What Wine prints when a 32-bit program meets a Wine without its 32-bit part: the Debian
// wrapper's hint, and the loader's own words.
constexpr std::array wine32Missing{std::string_view("WINE32 IS MISSING"), std::string_view("BAD EXE FORMAT")};

// What Wine prints when it begins making a new prefix and when the prefix is ready.
constexpr std::string_view prefixBegun = "wine: created the configuration directory";
constexpr std::string_view prefixReady = "has been updated";
// A preparation that takes longer than this is not waited for any more.
constexpr std::chrono::minutes longestPreparation{3};

std::string shortened(std::string_view line)
{
    if (line.size() <= shownLineBytes)
        return std::string(line);
    std::size_t end = shownLineBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end; // never cut a UTF-8 character in two
    return std::string(line.substr(0, end)) + "...";
}

// The last non-blank lines of `text`, each cut to a readable length.
std::vector<std::string> lastLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < shownLines) {
        const std::size_t cut = text.rfind('\n');
        std::string_view line = cut == std::string_view::npos ? text : text.substr(cut + 1);
        text = text.substr(0, cut == std::string_view::npos ? 0 : cut);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back(shortened(line));
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}

bool saysWine32Missing(std::string_view output)
{
    const std::string text = upperCased(output);
    return std::any_of(wine32Missing.begin(), wine32Missing.end(),
                       [&text](std::string_view words) { return text.find(words) != std::string::npos; });
}

GameStart only(GameStart::State state)
{
    GameStart start;
    start.state = state;
    return start;
}

} // namespace

GameStarter::GameStarter(GameLauncher& launcher, std::chrono::milliseconds watch)
    : launcher_(launcher), watch_(watch)
{
    poll_.setInterval(pollInterval);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { check(); });
}

void GameStarter::start(const fs::path& gameFolder, Done done)
{
    // A watch still pending settles first, so that a game that has just ended is not taken for running.
    if (done_)
        check();
    if (std::optional<GameStart> outcome = launch(gameFolder)) {
        done(*outcome);
        return;
    }
    done_ = std::move(done);
    poll_.start();
}

GameStart GameStarter::startAndWait(const fs::path& gameFolder)
{
    std::optional<GameStart> outcome = launch(gameFolder);
    while (!outcome) {
        std::this_thread::sleep_for(pollInterval);
        outcome = settled();
    }
    return *outcome;
}

bool GameStarter::running()
{
    return game_ && !game_->poll();
}

std::optional<GameStart> GameStarter::launch(const fs::path& gameFolder)
{
    if (running())
        return only(GameStart::State::AlreadyRunning);
    Launch launched = launcher_.launch(gameFolder);
    game_ = std::move(launched.game);
    if (!game_) {
        GameStart notStarted = only(GameStart::State::NotStarted);
        notStarted.problems = std::move(launched.problems);
        return notStarted;
    }
    outputUnkept_ = std::move(launched.problems);
    startedAt_ = Clock::now();
    preparation_ = Preparation::Unseen;
    return settled();
}

std::optional<GameStart> GameStarter::settled()
{
    if (const std::optional<GameExit> exit = game_->poll())
        return outcomeOf(*exit);
    if (preparingPrefix() || Clock::now() - startedAt_ < watch_)
        return std::nullopt;
    return only(GameStart::State::Running);
}

bool GameStarter::preparingPrefix()
{
    if (preparation_ == Preparation::Over)
        return false;
    const std::string output = game_->outputTail(outputTailBytes);
    if (preparation_ == Preparation::Unseen && output.find(prefixBegun) != std::string::npos)
        preparation_ = Preparation::Running;
    if (preparation_ != Preparation::Running)
        return false;
    if (output.find(prefixReady) != std::string::npos || Clock::now() - startedAt_ >= longestPreparation) {
        preparation_ = Preparation::Over;
        startedAt_ = Clock::now();
        return false;
    }
    return true;
}

GameStart GameStarter::outcomeOf(const GameExit& exit)
{
    if (!exit.failed)
        return only(GameStart::State::Ended);
    const std::string output = game_->outputTail(outputTailBytes);
    GameStart failed = only(GameStart::State::Failed);
    failed.how = exit.how;
    failed.lastLines = lastLines(output);
    failed.outputFile = game_->outputFile();
    failed.wine32Missing = saysWine32Missing(output);
    failed.problems = outputUnkept_;
    return failed;
}

void GameStarter::check()
{
    std::optional<GameStart> outcome = settled();
    if (!outcome)
        return;
    poll_.stop();
    // Taken out first: `done` may start the game again, or open a message that runs the event loop.
    const Done done = std::exchange(done_, nullptr);
    done(*outcome);
}
