/*
 * Drives SystemGameLauncher with shell scripts run as wine, and reads what each script wrote to
 * learn the working folder, argument, output targets, session and environment Wine got. Refusals
 * are covered: no eaw.exe, an eaw.exe leading outside the folder, no wine on PATH, and unusable
 * launch settings. WINEPREFIX can come from the folder layout, the player's environment or the
 * launch settings. Files planted where the log goes are checked too. A started game runs on its
 * own, so its poll() is waited on with QTest::qWaitFor, and changed environment variables are put
 * back.
 */
#include "core/host/GameLauncher.h"
#include "core/base/Problem.h"
#include "support/GameFolder.h"
#include "support/StandInWine.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(SystemGameLauncher, StartsTheGameThroughWineInTheGameFolder)
{
    GameFolder game;
    makeLaunchableGame(game);
    // The script writes its working folder and first argument to marker.txt; the final newline
    // shows the line is complete.
    StandInWine wine("echo \"$(pwd)|$1\" > marker.txt");

    const Launch started = SystemGameLauncher().launch(game.path());

    // qWaitFor keeps the event loop running while it polls, for up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&game] { return game.read("marker.txt").ends_with('\n'); }, 10000))
        << "the game was not started";
    const std::string marker = game.read("marker.txt");
    // The working folder is the canonical game folder, while the argument keeps the path as given,
    // joined with eaw.exe in lower case.
    EXPECT_EQ(marker, fs::canonical(game.path()).string() + "|" + (game / "eaw.exe").string() + "\n");
}

TEST(SystemGameLauncher, RefusesWithAReasonWhenTheGameCannotBeStarted)
{
    GameFolder noGame;
    EXPECT_FALSE(SystemGameLauncher().launch(noGame.path()).game);

    {
        GameFolder outside;
        outside.write("game.exe", "stand-in");
        GameFolder linked;
        // eaw.exe is a link to a file in another folder; it must be refused with one problem whose
        // text says outside.
        fs::create_symlink(outside / "game.exe", linked / "eaw.exe");
        StandInWine wine("true");
        const Launch elsewhere = SystemGameLauncher().launch(linked.path());
        EXPECT_FALSE(elsewhere.game) << "an eaw.exe that leads outside the game folder was started";
        ASSERT_EQ(elsewhere.problems.size(), 1u);
        EXPECT_NE(elsewhere.problems[0].text().find("outside"), std::string::npos) << elsewhere.problems[0].text();
    }

    GameFolder game;
    game.write("eaw.exe", "stand-in");
    GameFolder emptyTools;
    const QByteArray old = qgetenv("PATH");
    // PATH holds only an empty folder, so no wine can be found; the old PATH is put back after the
    // check.
    qputenv("PATH", QByteArray::fromStdString(emptyTools.path().string()));
    const Launch withoutWine = SystemGameLauncher().launch(game.path());
    EXPECT_FALSE(withoutWine.game) << "started without wine";
    ASSERT_EQ(withoutWine.problems.size(), 1u);
    EXPECT_NE(withoutWine.problems[0].text().find("wine"), std::string::npos);
    qputenv("PATH", old);
}

// Wine runs in a session of its own with its output in the log, never a pipe to the program, so
// that it outlives the program; and it finds the prefix that holds the game.
TEST(SystemGameLauncher, RunsWineInItsOwnSessionIntoTheLogWithThePrefixOfTheGame)
{
    // Each row gives where the game lies below the temporary folder, whether that prefix has a
    // system.reg, the player's WINEPREFIX if any, and the WINEPREFIX the script should see.
    struct Case {
        const char* gameBelow;
        bool systemReg;
        const char* playersPrefix;
        const char* expectedPrefix; // "pfx" stands for the prefix below the temporary folder
    };
    // A prefix is taken only when the game lies in its drive_c and system.reg is there, as the
    // third row shows by leaving WINEPREFIX unset; a WINEPREFIX the player set wins over it, as in
    // the fourth row.
    const std::vector<Case> cases{
        {"Games/EAW", true, nullptr, "unset"},
        {"pfx/drive_c/Games/EAW", true, nullptr, "pfx"},
        {"pfx/drive_c/Games/EAW", false, nullptr, "unset"},
        {"pfx/drive_c/Games/EAW", true, "/chosen/prefix", "/chosen/prefix"},
    };
    // Field 6 of /proc/$$/stat is the session id, which equals the script's own pid only when it
    // leads its own session; the readlinks show where standard output and error point.
    StandInWine wine("[ \"$(cut -d' ' -f6 /proc/$$/stat)\" = $$ ] && session=own || session=shared\n"
                     "echo \"$(pwd)|$1|$(readlink /proc/$$/fd/1)|$(readlink /proc/$$/fd/2)|$session|"
                     "${WINEPREFIX-unset}\" > record.txt");
    const QByteArray playersPrefix = qgetenv("WINEPREFIX");
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.gameBelow) + (row.playersPrefix ? " with the player's prefix" : ""));
        GameFolder root;
        const fs::path game = makeLaunchableGame(root, row.gameBelow);
        if (row.systemReg)
            root.write("pfx/system.reg", "WINE REGISTRY Version 2\n");
        if (row.playersPrefix)
            qputenv("WINEPREFIX", row.playersPrefix);
        else
            qunsetenv("WINEPREFIX");

        const Launch started = SystemGameLauncher().launch(game);

        ASSERT_TRUE(QTest::qWaitFor([&started] { return started.game->poll().has_value(); }, 10000));
        EXPECT_FALSE(started.game->poll()->failed) << started.game->poll()->how;
        const fs::path real = fs::canonical(game);
        const fs::path log = real / "Scenario/Autoscripts/Wine.log";
        // The expected prefix is made canonical, since that is the form the script receives.
        const std::string prefix = row.expectedPrefix == std::string("pfx")
            ? (fs::canonical(root.path()) / "pfx").string() : row.expectedPrefix;
        // Output and error both lead to Scenario/Autoscripts/Wine.log in the canonical game
        // folder, and outputFile names the same file.
        EXPECT_EQ(root.read(std::string(row.gameBelow) + "/record.txt"),
                  real.string() + "|" + (game / "eaw.exe").string() + "|" + log.string() + "|" + log.string()
                      + "|own|" + prefix + "\n");
        EXPECT_EQ(started.game->outputFile(), log);
    }
    if (playersPrefix.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", playersPrefix);
}

// The log is a file the program has Wine write inside the game folder: nothing planted under its
// name may make that write land elsewhere, or hold the program up; the game starts without it.
TEST(SystemGameLauncher, NeverHasWineWriteOutsideTheGameFolderAndStartsWithoutALog)
{
    // Each plant puts something at the log's place that could send a write outside or block an
    // open.
    const std::map<std::string, std::function<void(const fs::path& log, const fs::path& outside)>> plants{
        {"a link to a file outside", [](const fs::path& log, const fs::path& outside) {
             fs::create_symlink(outside / "victim.txt", log);
         }},
        {"a link to nothing yet", [](const fs::path& log, const fs::path& outside) {
             fs::create_symlink(outside / "new.txt", log);
         }},
        {"a hard link", [](const fs::path& log, const fs::path& outside) {
             // A hard link is an ordinary file by type, yet writing to it would change victim.txt.
             fs::create_hard_link(outside / "victim.txt", log);
         }},
        {"a FIFO", [](const fs::path& log, const fs::path&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }},
        {"a script folder that links outside", [](const fs::path& log, const fs::path& outside) {
             // Any Autoscripts folder there is removed so that a link leading outside can take its
             // name.
             fs::remove(log.parent_path());
             fs::create_directory_symlink(outside, log.parent_path());
         }},
    };
    StandInWine wine("echo printed by Wine");
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        GameFolder root;
        const fs::path game = makeLaunchableGame(root, "game");
        root.write("outside/victim.txt", "precious");
        plant(game / "Scenario/Autoscripts/Wine.log", root / "outside");

        const Launch launched = SystemGameLauncher().launch(game);
        ASSERT_TRUE(launched.game) << "a log that cannot be used stopped the game";
        ASSERT_TRUE(QTest::qWaitFor([&launched] { return launched.game->poll().has_value(); }, 10000));
        // An empty outputFile means no log is used; the single problem names Wine.log as its file.
        EXPECT_EQ(launched.game->outputFile(), fs::path());
        ASSERT_EQ(launched.problems.size(), 1u);
        EXPECT_EQ(launched.problems[0].file.filename(), "Wine.log");
        std::vector<std::string> outside;
        // The outside folder must still hold only victim.txt with its old content: new.txt was not
        // created through the dangling link.
        for (const fs::directory_entry& entry : fs::directory_iterator(root / "outside"))
            outside.push_back(entry.path().filename().string());
        EXPECT_EQ(outside, std::vector<std::string>{"victim.txt"});
        EXPECT_EQ(root.read("outside/victim.txt"), "precious");
    }
}

// The launch settings decide the Wine program and what its environment gets, and the log names them.
TEST(SystemGameLauncher, StartsTheGameAsItsLaunchSettingsSayAndNamesThemInTheLog)
{
    // $0 is the path the script was run as, so it tells which Wine program was started.
    const std::string record = "echo \"$0|${FOO-unset}|${WINEDLLOVERRIDES-unset}|${WINEPREFIX-unset}\" > record.txt";
    StandInWine wineOnPath(record);
    GameFolder tools;
    tools.write("own-wine", "#!/bin/sh\n" + record + "\n");
    // The kept Wine program is run directly, so the script needs execute permission.
    fs::permissions(tools / "own-wine", fs::perms::owner_all);
    const std::string ownWine = (tools / "own-wine").string();
    struct Row {
        const char* name;
        LaunchSettings settings;
        std::string recorded; // "wine" for the stand-in on PATH, "{pfx}" for the prefix of the game
        std::string logged;
    };
    // With nothing kept, the log names only WINEPREFIX and why it was chosen; kept values are each
    // marked as kept for this game folder, and a kept WINEPREFIX replaces the one found from the
    // folder.
    const std::vector<Row> rows{
        {"none kept", {}, "wine|unset|unset|{pfx}", "WINEPREFIX={pfx} (the prefix that holds the game folder)"},
        {"all kept", {ownWine, {{"FOO", "bar baz"}}, "ddraw=n,b"}, ownWine + "|bar baz|ddraw=n,b|{pfx}",
         "  wine: " + ownWine + " (kept for this game folder)\n  FOO=bar baz (kept for this game folder)\n"
         "  WINEDLLOVERRIDES=ddraw=n,b (kept for this game folder)\n  WINEPREFIX={pfx}"},
        {"the player's prefix", {{}, {{"WINEPREFIX", "/chosen"}}, ""}, "wine|unset|unset|/chosen",
         "WINEPREFIX=/chosen (kept for this game folder)"},
    };
    const QByteArray playersPrefix = qgetenv("WINEPREFIX");
    qunsetenv("WINEPREFIX");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameFolder root;
        const fs::path game = makeLaunchableGame(root, "pfx/drive_c/EAW");
        root.write("pfx/system.reg", "WINE REGISTRY Version 2\n");
        // Replaces each {pfx} (five characters) with the canonical path of root/pfx.
        const auto named = [&root](std::string text) {
            for (std::size_t at; (at = text.find("{pfx}")) != std::string::npos;)
                text.replace(at, 5, (fs::canonical(root.path()) / "pfx").string());
            return text;
        };
        // The launcher asks this function for the settings of a game folder; here it gives the
        // row's settings for any folder.
        SystemGameLauncher launcher([&row](const fs::path&) { return row.settings; });

        const Launch started = launcher.launch(game);

        ASSERT_TRUE(started.game);
        ASSERT_TRUE(QTest::qWaitFor([&started] { return started.game->poll().has_value(); }, 10000));
        std::string recorded = root.read("pfx/drive_c/EAW/record.txt");
        // The wine on PATH shows up as a full path in $0, so that part is turned back into the
        // word wine before comparing.
        const std::string wineFound = QStandardPaths::findExecutable("wine").toStdString();
        if (recorded.starts_with(wineFound + "|"))
            recorded.replace(0, wineFound.size(), "wine");
        EXPECT_EQ(recorded, named(row.recorded) + "\n");
        const std::string log = root.read("pfx/drive_c/EAW/Scenario/Autoscripts/Wine.log");
        EXPECT_NE(log.find(named(row.logged)), std::string::npos) << log;
        EXPECT_EQ(started.game->outputTail(1000), "") << "the settings are not taken for Wine's words";
    }
    GameFolder game;
    makeLaunchableGame(game);
    // A relative Wine path in the settings is refused with a single problem whose reason mentions
    // launch settings, and no game starts.
    SystemGameLauncher unusable([](const fs::path&) { return LaunchSettings{"relative/wine", {}, ""}; });
    const Launch refused = unusable.launch(game.path());
    EXPECT_FALSE(refused.game);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_NE(refused.problems[0].reason.find("launch settings"), std::string::npos) << refused.problems[0].text();
    if (!playersPrefix.isNull())
        qputenv("WINEPREFIX", playersPrefix);
}
