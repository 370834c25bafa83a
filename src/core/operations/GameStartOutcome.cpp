/*
 * Turns a GameStart into the text the player is told and an Outcome carrying it. Only a failed
 * start gets a detailed message, built from how it ended, Wine's last printed lines and a hint
 * when the 32-bit part of Wine is missing.
 */
#include "core/operations/GameStartOutcome.h"

#include "core/base/GamePath.h"

std::string gameStartMessage(const GameStart& start)
{
    switch (start.state) {
    case GameStart::State::NotStarted:
        return "The game could not be started.";
    case GameStart::State::AlreadyRunning:
        return "The game started from here is still running, so it was not started again.";
    case GameStart::State::Failed:
        // Only Failed falls out of the switch to build the long text below.
        break;
    case GameStart::State::Running:
    case GameStart::State::Ended:
        return {};
    }
    std::string text = "The game stopped right after it was started (" + start.how + ").";
    if (!start.lastLines.empty()) {
        text += "\n\nThe last lines Wine printed, from \"" + utf8Name(start.outputFile) + "\":";
        for (const std::string& line : start.lastLines)
            text += "\n    " + line;
    }
    if (start.wine32Missing)
        text += "\n\nThe 32-bit part of Wine, which the game needs, is missing. On Debian, as root, run "
                "\"dpkg --add-architecture i386\" and \"apt-get update\", then \"apt-get install wine32:i386\".";
    return text;
}

Outcome gameStartOutcome(const GameStart& start)
{
    // AlreadyRunning is not done, though it failed nothing; only Running and Ended count.
    Outcome outcome{.done = start.state == GameStart::State::Running || start.state == GameStart::State::Ended};
    // The switch gives a message for NotStarted, AlreadyRunning and Failed, so only these add a
    // report.
    if (const std::string message = gameStartMessage(start); !message.empty())
        outcome.reports.push_back({message, start.problems});
    return outcome;
}
