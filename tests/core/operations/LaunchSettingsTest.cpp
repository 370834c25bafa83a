/*
 * Checks launchSettings, which reads and changes the Wine program, the environment variables and
 * the DLL overrides kept for a game folder in a settings folder that PlayersSettingsIn redirects.
 * The rows run in order against one settings store, so each row's expected settings follow from
 * the rows before it. An accepted change replaces only the parts it gives; a refused one keeps the
 * last accepted state and gives its reason in its reports. Further checks show that a link to the
 * game folder reaches the same settings, that another folder has its own defaults, and that
 * reading alone creates no settings folder.
 */
#include "core/operations/LaunchSettingsChange.h"

#include "support/GameFolder.h"
#include "support/PlayersSettings.h"
#include "support/ReportsText.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

} // namespace

TEST(LaunchSettings, ChangesArePartialKeptPerGameFolderAndRefusedWholeWhenUnusable)
{
    GameFolder place;
    place.write("game/eaw.exe", "MZ");
    place.write("other/eaw.exe", "MZ");
    place.write("bin/wine-staging", "#!/bin/sh\n");
    place.write("bin/not-executable", "");
    // Only wine-staging gets execute permission; not-executable keeps a new file's permissions,
    // which do not include execute, so the "not executable" row can be refused.
    fs::permissions(place / "bin/wine-staging", fs::perms::owner_all);
    fs::create_directory_symlink(place / "game", place / "link-to-game");
    const std::string wine = (place / "bin/wine-staging").string();
    PlayersSettingsIn settingsFolder(place / "config");

    using Env = std::vector<EnvironmentVariable>;
    struct Row {
        const char* name;
        LaunchSettingsChange change;
        bool done;
        LaunchSettings kept; // after the change
        // Left empty, the check passes for rows that need not name any words, because
        // std::string::find finds an empty string in any text.
        std::string told = "";
    };
    // What the refused changes leave as it was.
    const LaunchSettings kept{wine, Env{{"DXVK_HUD", "1"}, {"LANG", "C"}}, "ddraw=n"};
    // In the second row the empty environment line is skipped, leaving the two variables of kept.
    const std::vector<Row> rows{
        {"nothing kept yet", {}, true, {}},
        {"all three", {wine, std::vector<std::string>{"DXVK_HUD=1", "", "LANG=C"}, "ddraw=n,b"}, true,
         {wine, kept.environment, "ddraw=n,b"}},
        {"only the DLL overrides; the rest stays", {{}, {}, "ddraw=n"}, true, kept},
        {"a relative Wine", {"bin/wine-staging", {}, {}}, false, kept, "absolute path"},
        {"a Wine that cannot run", {(place / "bin/not-executable").string(), {}, {}}, false, kept, "not executable"},
        {"a missing Wine", {(place / "bin/none").string(), {}, {}}, false, kept, "cannot be found"},
        {"a name that is no environment name", {{}, std::vector<std::string>{"1X=a"}, {}}, false, kept, "letters, digits"},
        {"no value", {{}, std::vector<std::string>{"LANG"}, {}}, false, kept, "NAME=VALUE"},
        {"a line break in a value", {{}, std::vector<std::string>{"A=1\nB=2"}, {}}, false, kept, "control character"},
        {"a variable twice", {{}, std::vector<std::string>{"A=1", "A=2"}, {}}, false, kept, "twice"},
        {"the DLL overrides as a variable", {{}, std::vector<std::string>{"WINEDLLOVERRIDES=x=n"}, {}}, false, kept,
         "setting of their own"},
        {"a NUL in the DLL overrides", {{}, {}, std::string("ddraw\0=n", 8)}, false, kept, "control character"},
        {"back to the defaults", {"", std::vector<std::string>{}, ""}, true, {}},
        {"one variable, with a comma", {wine, std::vector<std::string>{"DXVK_CONFIG=a, b"}, {}}, true,
         {wine, Env{{"DXVK_CONFIG", "a, b"}}, {}}},
    };
    // Each row makes a change and then reads back with the one-argument call, so the stored state
    // is checked and not only the outcome.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LaunchSettingsOutcome outcome = launchSettings(place / "game", row.change);
        EXPECT_EQ(outcome.done, row.done) << reportsText(outcome.reports);
        EXPECT_NE(reportsText(outcome.reports).find(row.told), std::string::npos) << reportsText(outcome.reports);
        EXPECT_EQ(launchSettings(place / "game").settings, row.kept);
    }
    // Through the link, the settings must be the ones stored for game, so the lookup treats both
    // paths as one folder.
    EXPECT_EQ(launchSettings(place / "link-to-game").settings.wine, wine) << "one game folder, reached through a link";
    EXPECT_TRUE(launchSettings(place / "other").settings.isDefault()) << "another game folder has its own";
}

TEST(LaunchSettings, ReadingCreatesNothing)
{
    GameFolder place;
    place.write("game/eaw.exe", "MZ");
    PlayersSettingsIn settingsFolder(place / "config");

    const LaunchSettingsOutcome read = launchSettings(place / "game");

    // Reading a fresh folder succeeds with default settings and still creates no config folder.
    EXPECT_TRUE(read.succeeded());
    EXPECT_TRUE(read.settings.isDefault());
    EXPECT_FALSE(fs::exists(place / "config"));
}
