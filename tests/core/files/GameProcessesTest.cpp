#include "core/files/GameProcesses.h"
#include "core/operations/ScenarioLoads.h"

#include "support/GameFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// A process that goes by `name`, as Wine names the program it runs, for as long as it lives.
class StandIn {
public:
    StandIn(const std::string& name, const fs::path& workingFolder)
    {
        process_.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
        // bash runs the script with "bash" as $0 and the name as $1; exec -a replaces the shell
        // with sleep under that name, and sleep 60 outlasts the test.
        process_.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QStringLiteral("exec -a \"$1\" sleep 60"),
                                                     QStringLiteral("bash"), QString::fromStdString(name)});
        process_.waitForStarted();
        // The name is the process's once bash has replaced itself with sleep.
        for (int wait = 0; wait < 200 && !named(name); ++wait)
            process_.waitForFinished(10);
    }
    ~StandIn()
    {
        // Killed first, since otherwise waiting would last until sleep 60 ends.
        process_.kill();
        process_.waitForFinished();
    }

private:
    bool named(const std::string& name) const
    {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(process_.processId()));
        // The file's contents start with the first argument, so a prefix match shows the exec has
        // taken place.
        return cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith(QByteArray::fromStdString(name));
    }

    QProcess process_;
};

std::string windowsName(const std::string& drive, const fs::path& path)
{
    std::string name = drive + path.string();
    // "Z:" joined to "/a/b/eaw.exe" gives "Z:\a\b\eaw.exe".
    std::ranges::replace(name, '/', '\\');
    return name;
}

} // namespace

TEST(GameProcesses, AGameRunningFromTheFolderIsSeenHoweverItIsNamedAndHoldsOffEveryChange)
{
    GameFolder place;
    // system.reg and dosdevices lay out a Wine prefix, and the c: link maps drive C: onto drive_c.
    place.write("prefix/system.reg", "WINE REGISTRY");
    place.write("prefix/drive_c/Games/EAW/eaw.exe", "MZ");
    place.write("prefix/drive_c/Games/EAW/Scenario/Autoscripts/Loaded.txt", "\r\n\r\n");
    place.write("elsewhere/eaw.exe", "MZ");
    fs::create_directory(place / "prefix/dosdevices");
    fs::create_directory_symlink("../drive_c", place / "prefix/dosdevices/c:");
    const fs::path game = place / "prefix/drive_c/Games/EAW";

    // The bare "eaw.exe" case is found only through its working folder; "eaw.exe.bak" in the game
    // folder must not count.
    const struct {
        const char* name;
        std::string program;
        fs::path workingFolder;
        bool running;
    } cases[] = {
        {"by its path", (game / "eaw.exe").string(), place.path(), true},
        {"as Wine names it on Z:", windowsName("Z:", game / "eaw.exe"), place.path(), true},
        {"as Wine names it on the prefix's C:, in any case", "C:\\GAMES\\eaw\\EAW.EXE", place.path(), true},
        {"by its name, started in the folder", "eaw.exe", game, true},
        {"another folder's eaw.exe", (place / "elsewhere/eaw.exe").string(), place.path(), false},
        {"another program in the folder", (game / "eaw.exe.bak").string(), game, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = place.snapshot();
        const StandIn runningGame(c.program, c.workingFolder);

        EXPECT_EQ(gameRunsFrom(game), c.running);
        RealFileSystem files;
        const CleanUpOutcome cleanUp = cleanUpGameFolder(files, {game, game / "Scenario"});
        // done is false exactly when the game runs; then the first report must say so and the
        // folder must be unchanged.
        EXPECT_EQ(!cleanUp.done, c.running);
        if (c.running) {
            ASSERT_FALSE(cleanUp.reports.empty());
            EXPECT_NE(cleanUp.reports.front().details.front().text().find("The game is running: close it first"),
                      std::string::npos);
            EXPECT_EQ(place.snapshot(), before);
        }
    }
}
