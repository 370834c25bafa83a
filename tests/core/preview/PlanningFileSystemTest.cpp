// A change planned on a file system that changes nothing: later steps see what earlier ones
// planned, and the disk stays as it was.
#include "core/platform/Problem.h"
#include "core/preview/PlanningFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

std::vector<std::string> namesIn(FileSystem& files, const fs::path& folder)
{
    std::vector<std::string> names;
    for (const FolderEntry& entry : files.list(folder))
        names.push_back(entry.name + (entry.kind == FolderEntry::Kind::Folder ? "/" : ""));
    std::ranges::sort(names);
    return names;
}

} // namespace

TEST(PlanningFileSystem, LaterStepsSeeWhatEarlierOnesPlannedAndTheDiskStays)
{
    using Names = std::vector<std::string>;
    const struct {
        const char* name;
        std::function<void(PlanningFileSystem&, const GameFolder&)> steps;
        std::function<void(PlanningFileSystem&, const GameFolder&)> check;
    } cases[] = {
        {"a copy reads as its source, under its new name",
         [](PlanningFileSystem& files, const GameFolder& game) { files.copyFile(game / "store/a.txt", game / "b.txt"); },
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_EQ(files.readFile(game / "b.txt"), "from the store");
             EXPECT_EQ(files.readAt(game / "b.txt", 5, 3), "the");
             EXPECT_EQ(namesIn(files, game.path()), (Names{"b.txt", "eaw.exe", "music/", "store/"}));
         }},
        {"a removed file is gone",
         [](PlanningFileSystem& files, const GameFolder& game) { files.removeFile(game / "eaw.exe"); },
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_FALSE(files.kindOf(game / "eaw.exe"));
             EXPECT_THROW(files.readFile(game / "eaw.exe"), FileError);
             EXPECT_THROW(files.removeFile(game / "eaw.exe"), FileError);
             EXPECT_EQ(namesIn(files, game.path()), (Names{"music/", "store/"}));
         }},
        {"a renamed folder takes its files and what was planned in it along",
         [](PlanningFileSystem& files, const GameFolder& game) {
             files.writeFile(game / "music/new.wav", "new");
             files.renameFolder(game / "music", game / "Swing");
         },
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_FALSE(files.kindOf(game / "music"));
             EXPECT_EQ(namesIn(files, game / "Swing"), (Names{"new.wav", "track.wav"}));
             EXPECT_EQ(files.readFile(game / "Swing/track.wav"), "tune");
             EXPECT_THROW(files.renameFolder(game / "store", game / "Swing"), FileError) << "the name is taken";
         }},
        {"a file moved into a made folder, and appended to",
         [](PlanningFileSystem& files, const GameFolder& game) {
             files.makeFolder(game / "kept");
             files.moveFile(game / "eaw.exe", game / "kept/eaw.exe");
             files.appendToFile(game / "kept/eaw.exe", "+");
             files.appendToFile(game / "kept/log", "one");
             files.appendToFile(game / "kept/log", "two");
         },
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_EQ(files.readFile(game / "kept/eaw.exe"), "MZ+");
             EXPECT_EQ(files.readFile(game / "kept/log"), "onetwo");
             EXPECT_EQ(files.fileSize(game / "kept/log"), 6U);
             EXPECT_THROW(files.removeFolder(game / "kept"), FileError) << "it is not empty";
         }},
        {"a copy of what is not there is refused as the disk refuses it",
         [](PlanningFileSystem& files, const GameFolder& game) {
             EXPECT_THROW(files.copyFile(game / "store/missing.txt", game / "b.txt"), FileError);
             EXPECT_THROW(files.copyFile(game / "store", game / "b.txt"), FileError);
         },
         [](PlanningFileSystem& files, const GameFolder& game) { EXPECT_FALSE(files.kindOf(game / "b.txt")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game;
        game.write("eaw.exe", "MZ");
        game.write("store/a.txt", "from the store");
        game.write("music/track.wav", "tune");
        const auto before = game.snapshot();
        RealFileSystem disk;
        PlanningFileSystem planning(disk);
        c.steps(planning, game);
        c.check(planning, game);
        EXPECT_EQ(game.snapshot(), before);
    }
}

TEST(PlanningFileSystem, TheLockIsOnlyTested)
{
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
        std::optional<ChangeLock> other;
        if (c.heldElsewhere)
            other.emplace(game.path());
        const bool lockFileBefore = game.exists(".velk-lock");
        RealFileSystem disk;
        EXPECT_EQ(PlanningFileSystem(disk).lockChanges(game.path()).acquired(), c.free);
        EXPECT_EQ(game.exists(".velk-lock"), lockFileBefore) << "a test creates or removes nothing";
    }
}
