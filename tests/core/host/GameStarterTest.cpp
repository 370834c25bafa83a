/*
 * Runs GameStarter over SystemGameLauncher with shell scripts as Wine and checks the GameStart it
 * reports: its state, how the process ended, Wine's last lines, whether wine32 was missing, and
 * the message gameStartMessage builds from it. startAndWait waits out the watch and returns one
 * outcome. start returns at once and hands outcomes to a callback, answering a start made while
 * the game runs at once.
 */
#include "core/operations/GameStartOutcome.h"
#include "support/GameFolder.h"
#include "support/StandInWine.h"

#include <QTest>

#include <gtest/gtest.h>

using StartState = GameStart::State;
using namespace std::chrono_literals;

// Each stand-in Wine runs for real; the watch is shortened from the product's five seconds.
TEST(GameStarter, TellsAFailureWithinTheWatchWithWinesLastLines)
{
    // Each case gives a Wine script and the state, exit text, last lines and wine32 flag the start
    // should report.
    struct Case {
        const char* name;
        const char* wine;
        StartState outcome;
        const char* how;
        std::vector<std::string> lastLines;
        bool wine32Missing;
    };
    const std::vector<Case> cases{
        {"Debian's Wine without wine32", "echo 'it looks like wine32 is missing, you should install it.' >&2; exit 1",
         StartState::Failed, "exit status 1", {"it looks like wine32 is missing, you should install it."}, true},
        {"the loader refusing the executable",
         "echo fixme:a; printf '%s\\n' 'wine: Bad EXE format for Z:\\eaw.exe.'; exit 53",
         StartState::Failed, "exit status 53", {"fixme:a", "wine: Bad EXE format for Z:\\eaw.exe."}, true},
        {"much output, then a signal", "seq 1 40 | sed 's/^/line /'; printf 'last\\r\\n\\n'; kill -TERM $$",
         StartState::Failed, "signal 15 (Terminated)",
         {"line 32", "line 33", "line 34", "line 35", "line 36", "line 37", "line 38", "line 39", "line 40", "last"},
         false},
        {"a game that ends well at once", "echo bye; exit 0", StartState::Ended, "", {}, false},
        {"a game that runs", "exec sleep 3", StartState::Running, "", {}, false},
        {"a first start in a new prefix that takes longer than the watch, then fails",
         "echo \"wine: created the configuration directory '/p'\"; sleep 3; echo \"wine: configuration in '/p' has been "
         "updated.\"; echo 'ShellExecuteEx failed: File not found.'; exit 1",
         StartState::Failed, "exit status 1",
         {"wine: created the configuration directory '/p'", "wine: configuration in '/p' has been updated.",
          "ShellExecuteEx failed: File not found."},
         false},
        {"a first start in a new prefix that takes longer than the watch, then fails within the watch after it",
         "echo \"wine: created the configuration directory '/p'\"; sleep 3; echo \"wine: configuration in '/p' has been "
         "updated.\"; sleep 1; echo 'game failed late'; exit 1",
         StartState::Failed, "exit status 1",
         {"wine: created the configuration directory '/p'", "wine: configuration in '/p' has been updated.",
          "game failed late"},
         false},
        {"a first start in a new prefix that takes longer than the watch, then runs",
         "echo \"wine: created the configuration directory '/p'\"; sleep 3; echo \"wine: configuration in '/p' has been "
         "updated.\"; exec sleep 4",
         StartState::Running, "", {}, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder game;
        makeLaunchableGame(game);
        StandInWine wine(row.wine);
        SystemGameLauncher launcher;

        const GameStart start = GameStarter(launcher, 2s).startAndWait(game.path());

        EXPECT_EQ(start.state, row.outcome);
        EXPECT_EQ(start.how, row.how);
        EXPECT_EQ(start.lastLines, row.lastLines);
        EXPECT_EQ(start.wine32Missing, row.wine32Missing);
        const std::string message = gameStartMessage(start);
        // Only a failure yields a message, and the dpkg advice appears only when wine32 is
        // missing.
        EXPECT_EQ(message.empty(), row.outcome != StartState::Failed);
        EXPECT_EQ(message.find("dpkg --add-architecture i386") != std::string::npos, row.wine32Missing);
    }
}

TEST(GameStarter, StartsAGameOnceWhileItRunsAndWatchesItWithoutBlocking)
{
    GameFolder game;
    makeLaunchableGame(game);
    // Lines are appended, so each time the script runs adds to starts.txt.
    StandInWine wine("echo started >> starts.txt; sleep 1; echo ended >> starts.txt");
    SystemGameLauncher launcher;
    GameStarter starter(launcher, 300ms);
    std::vector<StartState> outcomes;
    const auto record = [&outcomes](const GameStart& start) { outcomes.push_back(start.state); };

    starter.start(game.path(), record);
    // The second start comes while the first is watched and is answered at once with
    // AlreadyRunning, before the first start's outcome.
    starter.start(game.path(), record);
    EXPECT_EQ(outcomes, std::vector<StartState>{StartState::AlreadyRunning});
    ASSERT_TRUE(QTest::qWaitFor([&outcomes] { return outcomes.size() == 2; }, 5000));
    EXPECT_EQ(outcomes.back(), StartState::Running);
    // After the 300 ms watch the first start says Running, and the single started line shows the
    // second call ran nothing.
    EXPECT_EQ(game.read("starts.txt"), "started\n");

    ASSERT_TRUE(QTest::qWaitFor([&game] { return game.read("starts.txt") == "started\nended\n"; }, 5000));
    // A short wait after the script ends lets the event loop see the process exit before starting
    // again.
    QTest::qWait(200);
    starter.start(game.path(), record);
    ASSERT_TRUE(QTest::qWaitFor([&outcomes] { return outcomes.size() == 3; }, 5000));
    EXPECT_EQ(outcomes.back(), StartState::Running) << "the game had ended, so it started again";
}
