// A change planned on a file system that changes nothing: later steps see what earlier ones
// planned, and the disk stays as it was.
#include "core/files/Locate.h"
#include "core/base/Problem.h"
#include "core/preview/PlanningFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Checks that PlanningFileSystem, built over a RealFileSystem, answers reads, listings and
// refusals as if its planned changes had been made, while a folder snapshot proves the disk was
// not touched. The first test runs table cases, each a set of planning steps followed by checks
// made through the same planning object. The second compares the plan's refusal of a copy with the
// real disk's refusal under the same confinement, both at once and after listing the source's
// folder. The third asks for the change lock through the plan and expects only an answer, with no
// lock file made or removed.
std::vector<std::string> namesIn(FileSystem& files, const fs::path& folder)
{
    // Collects one string per entry so a whole listing can be compared with a single vector.
    std::vector<std::string> names;
    for (const FolderEntry& entry : files.list(folder))
        names.push_back(entry.name + (entry.kind == FolderEntry::Kind::Folder ? "/" : ""));
    // Sorted because the expected vectors are written in sorted order and no order from list is
    // relied on.
    std::ranges::sort(names);
    return names;
}

} // namespace

TEST(PlanningFileSystem, LaterStepsSeeWhatEarlierOnesPlannedAndTheDiskStays)
{
    using Names = std::vector<std::string>;
    // Both lambdas receive the planning object and never the disk, so each check can only see the
    // planned state through the plan itself.
    const struct {
        const char* name;
        std::function<void(PlanningFileSystem&, const GameFolder&)> steps;
        std::function<void(PlanningFileSystem&, const GameFolder&)> check;
    } cases[] = {
        {"a copy reads as its source, under its new name",
         [](PlanningFileSystem& files, const GameFolder& game) { files.copyFile(game / "store/a.txt", game / "b.txt"); },
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_EQ(files.readFile(game / "b.txt"), "from the store");
             // "from the store" has "from " in bytes 0 to 4, so reading 3 bytes at offset 5 gives
             // "the" and shows that ranged reads follow the copy too.
             EXPECT_EQ(files.readAt(game / "b.txt", 5, 3), "the");
             // The listing merges the planned b.txt with the three entries already on disk.
             EXPECT_EQ(namesIn(files, game.path()), (Names{"b.txt", "eaw.exe", "music/", "store/"}));
         }},
        {"a removed file is gone",
         [](PlanningFileSystem& files, const GameFolder& game) { files.removeFile(game / "eaw.exe"); },
         [](PlanningFileSystem& files, const GameFolder& game) {
             // A removed path reads as having no kind, the same answer as for a path that never
             // existed.
             EXPECT_FALSE(files.kindOf(game / "eaw.exe"));
             EXPECT_THROW(files.readFile(game / "eaw.exe"), FileError);
             // A second removal is refused as the disk would refuse it, so the plan records the
             // removal instead of only hiding later reads.
             EXPECT_THROW(files.removeFile(game / "eaw.exe"), FileError);
             EXPECT_EQ(namesIn(files, game.path()), (Names{"music/", "store/"}));
         }},
        {"a renamed folder takes its files and what was planned in it along",
         [](PlanningFileSystem& files, const GameFolder& game) {
             // The write is planned inside music before the rename, so the check on Swing proves
             // that planned contents move with the folder.
             files.writeFile(game / "music/new.wav", "new");
             files.renameFolder(game / "music", game / "Swing");
         },
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_FALSE(files.kindOf(game / "music"));
             // Swing holds both new.wav, which exists only in the plan, and track.wav, which
             // exists only on disk under music.
             EXPECT_EQ(namesIn(files, game / "Swing"), (Names{"new.wav", "track.wav"}));
             EXPECT_EQ(files.readFile(game / "Swing/track.wav"), "tune");
             // Swing exists only in the plan, yet renaming store onto it is refused, so planned
             // names block a rename just as real ones do.
             EXPECT_THROW(files.renameFolder(game / "store", game / "Swing"), FileError) << "the name is taken";
         }},
        {"a file moved into a made folder, and appended to",
         [](PlanningFileSystem& files, const GameFolder& game) {
             files.makeFolder(game / "kept");
             // The destination folder exists only in the plan, so the move must accept a planned
             // parent.
             files.moveFile(game / "eaw.exe", game / "kept/eaw.exe");
             // Appending to the moved file extends its disk bytes "MZ" to "MZ+".
             files.appendToFile(game / "kept/eaw.exe", "+");
             // The first append creates log and the second follows it: "one" then "two".
             files.appendToFile(game / "kept/log", "one");
             files.appendToFile(game / "kept/log", "two");
         },
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_EQ(files.readFile(game / "kept/eaw.exe"), "MZ+");
             EXPECT_EQ(files.readFile(game / "kept/log"), "onetwo");
             // The size comes from the planned bytes, 3 plus 3 making 6.
             EXPECT_EQ(files.fileSize(game / "kept/log"), 6U);
             EXPECT_THROW(files.removeFolder(game / "kept"), FileError) << "it is not empty";
         }},
        {"a copy of what is not there is refused as the disk refuses it",
         [](PlanningFileSystem& files, const GameFolder& game) {
             // A missing source and a folder used as a source must both fail, and the check
             // confirms neither failure left a planned b.txt behind.
             EXPECT_THROW(files.copyFile(game / "store/missing.txt", game / "b.txt"), FileError);
             EXPECT_THROW(files.copyFile(game / "store", game / "b.txt"), FileError);
         },
         [](PlanningFileSystem& files, const GameFolder& game) { EXPECT_FALSE(files.kindOf(game / "b.txt")); }},
    };
    // Each case gets its own fresh folder with the same three files, so no case sees another
    // case's plan.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game;
        game.write("eaw.exe", "MZ");
        game.write("store/a.txt", "from the store");
        game.write("music/track.wav", "tune");
        // Taken before the planning layer exists and compared after the check, so a write reaching
        // the disk from either the steps or the check fails the case.
        const auto before = game.snapshot();
        RealFileSystem disk;
        PlanningFileSystem planning(disk);
        c.steps(planning, game);
        c.check(planning, game);
        EXPECT_EQ(game.snapshot(), before);
    }
}

// The plan looks at a copy's source without opening a plain file, and refuses it exactly where
// the copy itself is refused: asked at once, or after listing the source's folder as a load does.
TEST(PlanningFileSystem, ACopyIsRefusedWhereTheCopyItselfIsRefused)
{
    using Plant = std::function<void(const GameFolder& game, const fs::path& outside)>;
    // plant puts something at the source path, source is relative to the game folder, and refused
    // is the expected answer for both the plan and the disk.
    const struct {
        const char* name;
        Plant plant;
        std::string source;
        bool refused;
    } cases[] = {
        {"a file", [](const GameFolder& game, const fs::path&) { game.write("store/a.txt", "a"); }, "store/a.txt",
         false},
        {"nothing", [](const GameFolder&, const fs::path&) {}, "store/a.txt", true},
        {"a folder", [](const GameFolder& game, const fs::path&) { game.makeFolder("store/a.txt"); }, "store/a.txt",
         true},
        {"a FIFO", [](const GameFolder& game, const fs::path&) { ::mkfifo((game / "store/a.txt").c_str(), 0644); },
         "store/a.txt", true},
        {"a link to a file of the store",
         [](const GameFolder& game, const fs::path&) {
             // The target lies inside store, so following this link stays within the confinement
             // and the copy is allowed.
             game.write("store/b.txt", "b");
             fs::create_symlink(game / "store/b.txt", game / "store/a.txt");
         },
         "store/a.txt", false},
        {"a link to a file outside the game folder",
         [](const GameFolder& game, const fs::path& outside) {
             // The link leaves the game folder, so the copy must be refused even though its target
             // is a readable file.
             fs::create_symlink(outside / "secret.txt", game / "store/a.txt");
         },
         "store/a.txt", true},
        {"a link that leads nowhere",
         [](const GameFolder& game, const fs::path&) {
             // The link points at a file that is never made.
             fs::create_symlink(game / "store/gone.txt", game / "store/a.txt");
         },
         "store/a.txt", true},
        {"a link round in a circle",
         [](const GameFolder& game, const fs::path&) {
             // The link points at itself, so resolving it cannot end on a file.
             fs::create_symlink(game / "store/a.txt", game / "store/a.txt");
         },
         "store/a.txt", true},
        {"a file of a folder that is a link out of the game folder",
         [](const GameFolder& game, const fs::path& outside) { fs::create_directory_symlink(outside, game / "away"); },
         "away/secret.txt", true},
    };
    for (const auto& c : cases) {
        // Every case runs twice, the second time after the source's folder has been listed the way
        // a load lists it, so an earlier listing must not change the answer.
        for (const bool listedFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (listedFirst ? ", its folder listed first" : ""));
            GameFolder game;
            // The second folder holds secret.txt and is the target for the cases whose links leave
            // the game folder.
            GameFolder outside;
            outside.write("secret.txt", "outside");
            // The FIFO and link cases create entries directly inside store, so store has to exist
            // before plant runs.
            game.makeFolder("store");
            c.plant(game, outside.path());
            RealFileSystem disk;
            // The plan wraps this same confined disk, so the plan and the disk are held to one set
            // of rules.
            disk.confine(game.path(), game / "store");
            PlanningFileSystem planning(disk);
            if (listedFirst) {
                try {
                    // Only a FileError is caught here; the listing is made only for its effect on
                    // the copy that follows.
                    entriesOrNone(planning, (game / c.source).parent_path());
                } catch (const FileError&) {
                    // A folder out of the game folder is refused as a listing, before any copy.
                }
            }
            // Returns true only when copyFile throws FileError; any other exception propagates and
            // fails the test.
            const auto refuses = [&](FileSystem& files, const char* to) {
                try {
                    files.copyFile(game / c.source, game / to);
                } catch (const FileError&) {
                    return true;
                }
                return false;
            };
            // The plan is asked first because the disk copy really writes a file, and different
            // target names keep the two copies apart.
            EXPECT_EQ(refuses(planning, "planned.txt"), c.refused) << "the plan";
            EXPECT_EQ(refuses(disk, "copied.txt"), c.refused) << "the copy";
        }
    }
}

TEST(PlanningFileSystem, TheLockIsOnlyTested)
{
    // heldElsewhere means this test itself holds a ChangeLock while the plan asks, and free is the
    // answer acquired() must give.
    const struct {
        const char* name;
        std::function<void(const GameFolder&)> plant;
        bool heldElsewhere;
        bool free;
    } cases[] = {
        {"no lock file", [](const GameFolder&) {}, false, true},
        {"a lock file its holder left", [](const GameFolder& game) { game.write(".velk-lock", ""); }, false, true},
        {"a lock another change holds", [](const GameFolder&) {}, true, false},
        {"a folder of files under the lock's name",
         [](const GameFolder& game) { game.write(".velk-lock/notes.txt", "the player's"); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game;
        c.plant(game);
        // Kept in an optional so that a lock is taken only in the one case that needs it, and is
        // held for the rest of the iteration.
        std::optional<ChangeLock> other;
        if (c.heldElsewhere)
            other.emplace(game.path());
        // Recorded before the question is asked, so cases that start with a lock file or a folder
        // under that name are compared with themselves.
        const bool lockFileBefore = game.exists(".velk-lock");
        RealFileSystem disk;
        // A temporary planning layer over the disk is enough, because only acquired() of its
        // answer is read.
        EXPECT_EQ(PlanningFileSystem(disk).lockChanges(game.path()).acquired(), c.free);
        EXPECT_EQ(game.exists(".velk-lock"), lockFileBefore) << "a test creates or removes nothing";
    }
}
