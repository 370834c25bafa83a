// The window opens on a hostile game folder: whatever stands under the names it reads at
// start-up, it neither hangs nor lets an exception out, and tells the player what it refused.
// Another folder put in the game folder's place while the window is open takes none of its changes.
#include "window/controls/ClickLabel.h"
#include "support/FormFixture.h"
#include "support/HostileFolder.h"

#include <QListWidget>

#include <functional>
#include <new>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// One hostile start-up: plant changes the game folder or the file system before the window opens,
// told is text that must appear somewhere in what the player was told, and check, if given, runs
// more assertions once the window is shown.
struct StartUpCase {
    const char* name;
    std::function<void(HostileFolder&, FaultyFileSystem&)> plant;
    std::string told;
    std::function<void(VelkForm&, HostileFolder&, FaultyFileSystem&, RecordingReporter&)> check = {};
};

// Moves the game folder away and puts the folder outside, a game folder too, in its place: moved
// there itself or by a link. A click on "Clean up" changes neither folder, and the player is told.
StartUpCase replacedGameFolder(const char* name, bool byLink)
{
    // The plant makes the outside folder a demo game folder too, so the folder swapped in later is
    // one the window could take for its own; the swap happens in check, after the window has
    // opened.
    return {name, [](HostileFolder& folder, FaultyFileSystem&) { writeDemoGameFolder(folder.outside.path()); }, "",
            [byLink](VelkForm& form, HostileFolder& folder, FaultyFileSystem&, RecordingReporter& reporter) {
                // Both states are taken before the swap, so the comparisons at the end see
                // whatever the click did to either folder.
                const auto game = folder.game.snapshot();
                const auto other = folder.outsideState();
                // The game folder is moved beside itself under a new name, for example ".../game"
                // to ".../game-away", so both renames stay within one parent folder.
                const fs::path away = folder.game.path().string() + "-away";
                fs::rename(folder.game.path(), away);
                if (byLink)
                    fs::create_directory_symlink(folder.outside.path(), folder.game.path());
                else
                    fs::rename(folder.outside.path(), folder.game.path());
                // The window still holds the path it opened, which now leads to the other game
                // folder.
                click(label(form, "Label5"));
                // Everything is put back in reverse order before comparing, so each snapshot is
                // taken at the path it was first taken at; removing the link removes only the
                // link, not the folder it points to.
                if (byLink)
                    fs::remove(folder.game.path());
                else
                    fs::rename(folder.game.path(), folder.outside.path());
                fs::rename(away, folder.game.path());
                EXPECT_TRUE(folder.game.snapshot() == game) << "the game folder changed";
                EXPECT_TRUE(folder.outsideState() == other) << "the other game folder changed";
                EXPECT_NE(reporter.all().find("is no longer the folder this window opened"), std::string::npos)
                    << reporter.all();
            }};
}

// Builds a plant that replaces the demo file at this path, relative to the game folder, with a
// FIFO; the file is removed first so that the name is free for it.
std::function<void(HostileFolder&, FaultyFileSystem&)> fifoAt(const std::string& relative)
{
    return [relative](HostileFolder& folder, FaultyFileSystem&) {
        folder.game.remove(relative);
        folder.fifo(relative);
    };
}

} // namespace

TEST(HostileStartUp, SpecialFilesUnderTheNamesReadAtStartAreToldNeverWaitedOn)
{
    // For each special file, told is the file's own name, so the report must say which file was
    // refused.
    const std::vector<StartUpCase> cases = {
        {"a FIFO named vkpic", fifoAt("vkpic"), "vkpic"},
        {"a FIFO named my.ico", fifoAt("Scenario/my.ico"), "my.ico"},
        {"a FIFO named pnames.str", fifoAt("pnames.str"), "pnames.str"},
        {"pnames.str a link to /dev/null",
         [](HostileFolder& folder, FaultyFileSystem&) {
             // The link leads to a device, not to a regular file.
             folder.game.remove("pnames.str");
             folder.link("pnames.str", "/dev/null");
         },
         "pnames.str"},
        {"a FIFO named misn40.dat", fifoAt("misn40.dat"), "misn40.dat"},
        {"a FIFO named VK.ini", fifoAt("Scenario/VK.ini"), "VK.ini"},
        {"a FIFO as the load record", fifoAt("Scenario/Autoscripts/Loaded.txt"), "Loaded.txt"},
        {"memory running out while pnames.str is read",
         [](HostileFolder&, FaultyFileSystem& files) {
             // The read lets std::bad_alloc out instead of a FileError; the window must still
             // catch it and report that start-up could not be finished.
             files.failReadOf("pnames.str", std::make_exception_ptr(std::bad_alloc()));
         },
         "could not be finished"},
        {"VK.ini naming several sets without a folder",
         [](HostileFolder& folder, FaultyFileSystem&) {
             // One caption line followed by four set names, all ending in CRLF.
             folder.game.write("Scenario/VK.ini", "Caption\r\nClassic\r\nSwing\r\nOrchestral\r\nGone\r\n");
         },
         "No music set is known to be active",
         [](VelkForm& form, HostileFolder& folder, FaultyFileSystem& files, RecordingReporter&) {
             EXPECT_TRUE(label(form, "Label22")->text().isEmpty());
             // Counted before the click: an unchanged count afterwards means the click made no
             // change to the player's files, renames included.
             const int changes = files.changes();
             clickRow(list(form, "List2"), 0);
             EXPECT_EQ(files.changes(), changes) << "a folder was renamed";
             EXPECT_TRUE(folder.game.exists("Music/track01.wav"));
         }},
        replacedGameFolder("the game folder moved away and a link to another game folder put in its place", true),
        replacedGameFolder("the game folder moved away and another game folder moved into its place", false),
    };
    // Each case gets a new folder, file system, reporter and launcher, so no case sees another's
    // changes or reports.
    for (const StartUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostileFolder folder;
        FaultyFileSystem files;
        RecordingReporter reporter;
        RecordingLauncher launcher;
        // Planted before the window is made, so the reads at start-up meet the hostile content.
        c.plant(folder, files);

        std::unique_ptr<VelkForm> form;
        // The construction runs under a 5-second limit; if it throws, EXPECT_NO_THROW records the
        // failure and form stays empty.
        const bool ended = endsWithin(5s, folder.game.path(), [&] {
            EXPECT_NO_THROW(form = std::make_unique<VelkForm>(folder.game.path(), FormServices{files, reporter, launcher}));
        });

        EXPECT_TRUE(ended) << "start-up hung";
        // Without a window there is nothing to show or check, so the case fails and the loop moves
        // on to the next one.
        if (!form) {
            ADD_FAILURE() << "no window";
            continue;
        }
        // The check of what was told comes after show, so reports made while showing count too.
        form->show();
        EXPECT_NE(reporter.all().find(c.told), std::string::npos) << reporter.all();
        if (c.check)
            c.check(*form, folder, files, reporter);
    }
}
