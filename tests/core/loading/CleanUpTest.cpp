/*
 * Checks the game-folder clean-up. A fixture fills a temporary game folder with names that the
 * clean-up pattern matches, spares or leaves alone, and then cleanGameFolder runs through a
 * FaultyFileSystem and a FileList built on it. The tests check which files go and in what order,
 * and that a second run changes nothing. They also check that a file which cannot be deleted is
 * reported while the rest still go, the exact report summaries after injected faults, and the size
 * and spared names of the pattern.
 */
#include "core/loading/GameCleanUp.h"
#include "core/operations/GameUndoRules.h"
#include "core/operations/ScenarioLoads.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class CleanUpTest : public ::testing::Test {
protected:
    CleanUpTest()
    {
        // Each file holds its own name as content. The list mixes pattern names, spared names in
        // two letter cases and names the clean-up must leave, such as planepic.bmp, eaw.exe and
        // .hidden.txt.
        for (const char* name : {"chatline.txt", "Extra.spt", "HOF.DAT", "hof.dat", "readme.txt", "misn40.dat",
                                 "pnames.str", "planepic", "planepic.bmp", "MyPic", "skinpic.pcx", "Sky.JPG",
                                 "eaw.exe", "eaw.ini", "notes.doc", "extra.spt.txt", ".hidden.txt"})
            game.write(name, name);
        game.write("Savedata/career.dat", "save");
        // maps.txt is a folder, and the first test expects it to remain.
        game.makeFolder("maps.txt");
    }

    CleanUpResult clean() { return cleanGameFolder(files, lister, game.path()); }

    GameFolder game;
    FaultyFileSystem files;
    // The lister is built on the same FaultyFileSystem that the clean-up deletes through.
    FileList lister{files};
};

TEST_F(CleanUpTest, DeletesMatchingFilesInListOrderAndSparesTheRest)
{
    const CleanUpResult result = clean();

    EXPECT_TRUE(result.problems.empty()) << describe(result.problems);
    // Eight of the seventeen names go. The expected order differs from the order the fixture wrote
    // them in.
    EXPECT_EQ(result.deleted, (std::vector<std::string>{"extra.spt.txt", "misn40.dat", "MyPic", "planepic",
                                                        "pnames.str", "readme.txt", "skinpic.pcx", "Sky.JPG"}));
    EXPECT_EQ(namesIn(game.path()),
              (std::set<std::string>{".hidden.txt", "chatline.txt", "eaw.exe", "eaw.ini", "Extra.spt", "HOF.DAT",
                                     "hof.dat", "maps.txt", "notes.doc", "planepic.bmp", "Savedata"}));
    EXPECT_EQ(game.read("Savedata/career.dat"), "save");
    // eaw.exe, notes.doc and the other survivors remain on disk but are absent from the lister's
    // entries, which after the run are just the four spared names.
    EXPECT_EQ(lister.entries(), (std::vector<std::string>{"chatline.txt", "Extra.spt", "HOF.DAT", "hof.dat"}))
        << "afterwards the lister shows only the spared files";
}

TEST_F(CleanUpTest, ASecondRunDeletesNothing)
{
    clean();
    const auto after = game.snapshot();
    // The change count taken here must not grow on the second run, so a run with nothing to delete
    // writes nothing at all.
    const int changes = files.changes();

    const CleanUpResult again = clean();

    EXPECT_TRUE(again.deleted.empty());
    EXPECT_EQ(files.changes(), changes);
    EXPECT_EQ(game.snapshot(), after);
}

TEST_F(CleanUpTest, AFileThatCannotBeDeletedIsReportedAndTheRestGoes)
{
    // Only misn40.dat refuses deletion. It is reported once under its full path, and 7 of the 8
    // matches still go.
    files.failOnName("misn40.dat");

    const CleanUpResult result = clean();

    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].file, game / "misn40.dat");
    EXPECT_TRUE(game.exists("misn40.dat"));
    EXPECT_FALSE(game.exists("pnames.str"));
    EXPECT_FALSE(game.exists("Sky.JPG"));
    EXPECT_EQ(result.deleted.size(), 7u);
}

TEST(ChangeMessages, SayOnlyWhatWasDone)
{
    // The two changes under test. Each keeps only its reports, and the load runs the script
    // 4Overlord.txt with a silent observer.
    const auto cleanUp = [](FileSystem& files, const LoadPlaces& places) { return cleanUpGameFolder(files, places).reports; };
    const auto load = [](FileSystem& files, const LoadPlaces& places) {
        RoadObserver quiet;
        return loadChosenScript(files, places, "4Overlord.txt", true, quiet).reports;
    };
    const struct {
        const char* name;
        std::function<Reports(FileSystem&, const LoadPlaces&)> change;
        std::function<void(FaultyFileSystem&)> fault;
        std::vector<std::string> told;
    } cases[] = {
        {"a clean-up with one file that cannot go", cleanUp, [](FaultyFileSystem& files) { files.failOnName("pnames.str"); },
         {"The clean-up could not remove everything; the rest of it was done."}},
        {"a clean-up that cannot empty the record", cleanUp, [](FaultyFileSystem& files) { files.failOnName("Loaded.txt"); },
         {"The clean-up was done, but the record of what is loaded could not be emptied."}},
        {"a clean-up on a full disk", cleanUp, [](FaultyFileSystem& files) { files.fillDiskAtChange(1); },
         {"The clean-up could not remove the scenario files; none was removed.",
          "The record of what is loaded could not be emptied either."}},
        {"a load on a full disk", load, [](FaultyFileSystem& files) { files.fillDiskAtChange(1); },
         {"The clean-up could not remove the scenario files; none was removed.",
          "The record of what is loaded could not be emptied either.", "Nothing of the scenario could be loaded.",
          "The record of what is loaded could not be written either."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own folder and file system, so a fault from one case cannot reach
        // the next.
        GameFolder game({.loadRecord = true});
        FaultyFileSystem files;
        const LoadPlaces places{game.path(), game / "Scenario"};
        // The keys and the folder's identity are there before the disk fills.
        gameUndoRules(files, places);
        c.fault(files);
        std::vector<std::string> told;
        for (const Report& report : c.change(files, places))
            told.push_back(report.summary);
        // Only the summaries are compared, in order, so an extra message or a wrong one after a
        // failure fails the case.
        EXPECT_EQ(told, c.told);
    }
}

TEST(CleanUpPattern, HasItsThirtyThreeEntriesAndSparesThreeNamesInAnyCase)
{
    // 32 separators give 33 entries.
    EXPECT_EQ(std::count(cleanUpPattern.begin(), cleanUpPattern.end(), ';'), 32);
    for (const char* name : {"EXTRA.SPT", "extra.spt", "Chatline.Txt", "hof.dat"})
        EXPECT_TRUE(isSparedName(name)) << name;
    // Sparing needs the whole name, in any case: a shorter name, an added suffix, a trailing space
    // or another pattern name is not spared.
    for (const char* name : {"extra.sp", "hof.dat.bak", "chatline.txt ", "pnames.str"})
        EXPECT_FALSE(isSparedName(name)) << name;
}

} // namespace
