/*
 * Builds a home of Wine prefixes laid out as various launchers do, places eaw.exe files in and out
 * of reach, and checks what findGames reports. findGames takes the file system, the places to
 * search (home, a prefix outside home and named folders) and a QDeadlineTimer. It returns the
 * games by folder, with whether each has a scenario store, whether the search finished, and
 * problems such as a named folder that is missing.
 */
#include "core/host/GameSearch.h"

#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// True when any found game has exactly this folder; the paths are compared as given, not made
// canonical.
bool foundIn(const FoundGames& found, const fs::path& folder)
{
    return std::ranges::any_of(found.games, [&](const FoundGame& game) { return game.folder == folder; });
}

} // namespace

// A stand-in home with a prefix of each launcher; each row places one eaw.exe and says whether the
// search finds it.
TEST(GameSearch, FindsGamesWhereWineGamesLiveWithinItsDepthAndNeverThroughALink)
{
    GameFolder root;
    const fs::path home = root / "home";
    struct Row {
        const char* name;
        // Each row gives the folder below root that gets an eaw.exe, the name's spelling, whether
        // it should be found, and whether it has a scenario store.
        std::string game; // the folder below `root` that receives an eaw.exe
        const char* exe;
        bool found;
        bool store = false;
    };
    // Depth counts folders below drive_c: the game six folders down is found and the one seven
    // down is not; a game below another game folder and eaw.exe outside drive_c are not found.
    const std::vector<Row> rows{
        {"~/.wine, with a store", "home/.wine/drive_c/Program Files/EAW", "eaw.exe", true, true},
        {"Lutris, the name in capitals, the store in another case", "home/Games/eaw/drive_c/GOG Games/EAW", "EAW.EXE",
         true, true},
        {"Bottles, six levels deep", "home/.local/share/bottles/bottles/eaw/drive_c/1/2/3/4/5/6", "Eaw.exe", true},
        {"PlayOnLinux, seven levels deep", "home/.PlayOnLinux/wineprefix/eaw/drive_c/1/2/3/4/5/6/7", "eaw.exe", false},
        {"$WINEPREFIX outside the home", "custom/drive_c/EAW", "eaw.exe", true},
        {"a named folder", "named/EAW", "eaw.exe", true},
        {"below a game folder", "home/.wine/drive_c/Program Files/EAW/copy", "eaw.exe", false},
        {"outside every place", "elsewhere/EAW", "eaw.exe", false},
        {"a prefix's own folder, not drive_c", "home/.wine/EAW", "eaw.exe", false},
    };
    for (const Row& row : rows)
        root.write(row.game + "/" + row.exe, "MZ");
    // A Scenario/Autoscripts folder in any letter case marks a store, so only these two games have
    // one.
    root.makeFolder("home/.wine/drive_c/Program Files/EAW/Scenario/Autoscripts");
    root.makeFolder("home/Games/eaw/drive_c/GOG Games/EAW/scenario/AUTOSCRIPTS");
    // Links below the places lead to a game, which is not looked for there.
    fs::create_directory_symlink(root / "elsewhere", home / ".wine/drive_c/linked");
    // Here drive_c itself is a link, so this prefix must not be entered.
    root.makeFolder("home/Games/linked-drive");
    fs::create_directory_symlink(root / "elsewhere", home / "Games/linked-drive/drive_c");
    // A launcher's prefix reached through a link is searched, but its games are told once.
    fs::create_directory_symlink(home / ".wine", home / "Games/same-as-wine");

    RealFileSystem files;
    // Forever lets the search reach its end; root/missing does not exist and gives the one problem
    // checked below.
    const FoundGames found = findGames(
        files, {home, root / "custom", {root / "named", root / "missing"}}, QDeadlineTimer(QDeadlineTimer::Forever));

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto game = std::ranges::find(found.games, root / row.game, &FoundGame::folder);
        EXPECT_EQ(game != found.games.end(), row.found);
        if (row.found && game != found.games.end()) {
            EXPECT_EQ(game->scenarioStore, row.store);
        }
    }
    EXPECT_FALSE(foundIn(found, home / ".wine/drive_c/linked/EAW")) << "a link in a prefix was followed";
    EXPECT_FALSE(foundIn(found, home / "Games/same-as-wine/drive_c/Program Files/EAW")) << "one folder told twice";
    // The games come sorted by folder.
    EXPECT_TRUE(std::ranges::is_sorted(found.games, {}, &FoundGame::folder));
    EXPECT_TRUE(found.finished);
    ASSERT_EQ(found.problems.size(), 1u);
    EXPECT_EQ(found.problems[0].file, root / "missing");
}

TEST(GameSearch, EndsAtItsDeadlineWithWhatItFound)
{
    GameFolder root;
    root.write("home/.wine/drive_c/EAW/eaw.exe", "MZ");
    RealFileSystem files;
    const GameSearchPlaces places{root / "home", {}, {}};

    // A zero deadline has already passed, so the search stops before finding anything and says it
    // did not finish.
    const FoundGames cut = findGames(files, places, QDeadlineTimer(0));
    EXPECT_FALSE(cut.finished);
    EXPECT_TRUE(cut.games.empty());

    const FoundGames whole = findGames(files, places, QDeadlineTimer(QDeadlineTimer::Forever));
    EXPECT_TRUE(whole.finished);
    // The store flag is false because no Scenario/Autoscripts folder was made here.
    EXPECT_EQ(whole.games, (std::vector<FoundGame>{{root / "home/.wine/drive_c/EAW", false}}));
}
