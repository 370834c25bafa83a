#include "platform/GameLauncher.h"
#include "platform/Problem.h"
#include "support/GameFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Puts a folder first on PATH for the life of the object.
class PathPrefix {
public:
    explicit PathPrefix(const fs::path& folder) : old_(qgetenv("PATH"))
    {
        // The folder goes before the old PATH with a ':' separator, so this wine is found ahead of
        // any installed one.
        qputenv("PATH", QByteArray::fromStdString(folder.string()) + ":" + old_);
    }
    ~PathPrefix() { qputenv("PATH", old_); }

private:
    QByteArray old_;
};

} // namespace

TEST(SystemGameLauncher, StartsTheGameThroughWineInTheGameFolder)
{
    GameFolder game;
    game.write("eaw.exe", "stand-in");
    GameFolder tools;
    // marker.txt is a relative name, so it lands in whatever folder wine is started in, and the
    // test reads it from the game folder.
    tools.write("wine", "#!/bin/sh\necho \"$(pwd)|$1\" > marker.txt\n");
    // Without the execute bit, the PATH search would pass this script by.
    fs::permissions(tools / "wine", fs::perms::owner_all);
    PathPrefix path(tools.path());

    SystemGameLauncher().launch(game.path());

    // The launch may return before the script has run, so this polls for up to 10 seconds until
    // marker.txt exists.
    QTRY_VERIFY_WITH_TIMEOUT(game.read("marker.txt") != "<missing>", 10000);
    const std::string marker = game.read("marker.txt");
    EXPECT_EQ(marker, fs::canonical(game.path()).string() + "|" + (game / "eaw.exe").string() + "\n");
}

TEST(SystemGameLauncher, RefusesWithAReasonWhenTheGameCannotBeStarted)
{
    GameFolder noGame;
    EXPECT_THROW(SystemGameLauncher().launch(noGame.path()), FileError);

    GameFolder game;
    game.write("eaw.exe", "stand-in");
    GameFolder emptyTools;
    const QByteArray old = qgetenv("PATH");
    // PATH holds only an empty folder, so no wine can be found.
    qputenv("PATH", QByteArray::fromStdString(emptyTools.path().string()));
    try {
        SystemGameLauncher().launch(game.path());
        ADD_FAILURE() << "started without wine";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("wine"), std::string::npos);
    }
    qputenv("PATH", old);
}
