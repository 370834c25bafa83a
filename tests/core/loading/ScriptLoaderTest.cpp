/*
 * Checks loadScript, which reads a script from the Autoscripts folder of the scenario store. Line
 * by line, it copies the plain files of each named store folder into the game folder, applies .ldr
 * files to eaw.exe instead of copying them, and reports what it skipped. A RecordingObserver keeps
 * the copies started, the copies passed over because a later folder replaces them, and patch
 * progress. The tests pin down name matching in any letter case, which folder wins when names or
 * folders repeat, and which lines and files are refused. They also check that a missing or
 * unreadable script changes nothing.
 */
#include "core/loading/ScriptLoader.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include "DemoFiles.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

class RecordingObserver : public LoadObserver {
public:
    void fileStarted(const fs::path& source, const fs::path& destination) override
    {
        started.emplace_back(source, destination);
    }
    void patchProgress(const PatchProgress& progress) override { patches.push_back(progress); }
    void fileReplacedLater(const fs::path& source, const fs::path& destination) override
    {
        replacedLater.emplace_back(source, destination);
    }

    // Pairs of source in the store and destination in the game folder.
    std::vector<std::pair<fs::path, fs::path>> started;
    std::vector<std::pair<fs::path, fs::path>> replacedLater;
    std::vector<PatchProgress> patches;
};

// Names of the plain files lying directly in a folder.
std::set<std::string> filesIn(const fs::path& folder)
{
    // Folders such as Scenario and Savedata are left out, so only copies and eaw.exe show.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    }
    return names;
}

class ScriptLoaderTest : public ::testing::Test {
protected:
    ScriptLoaderTest()
    {
        // 256 dots, so patched bytes show as letters and a patch at offset 500 cannot fit.
        game.write("eaw.exe", std::string(256, '.'));
        game.makeFolder("Scenario/Autoscripts");
    }

    void script(const std::string& name, const std::string& text) const
    {
        game.write("Scenario/Autoscripts/" + name, text);
    }

    LoadResult load(const std::string& name)
    {
        // The game folder is the destination, and its Scenario folder is the store that script
        // lines are read against.
        return loadScript(files, {game.path(), game / "Scenario"}, name, observer);
    }

    GameFolder game;
    FaultyFileSystem files;
    RecordingObserver observer;
};

TEST_F(ScriptLoaderTest, LaterFoldersWinAndReplaceANameInAnyCase)
{
    game.write("MISN40.Dat", "from an earlier load");
    game.write("Scenario/First/misn40.dat", "first");
    game.write("Scenario/First/only-first.txt", "1");
    game.write("Scenario/Second/Misn40.DAT", "second");
    game.write("Scenario/Second/ONLY-FIRST.TXT", "2");
    script("3Two.txt", "First\r\nSecond\r\n");

    const LoadResult result = load("3Two.txt");

    EXPECT_TRUE(result.skipped.empty()) << describe(result.skipped);
    // MISN40.Dat keeps the spelling already in the game folder. only-first.txt keeps First's
    // spelling, although Second's copy is the one made.
    EXPECT_EQ(filesIn(game.path()), (std::set<std::string>{"MISN40.Dat", "eaw.exe", "only-first.txt"}))
        << "one file per name, whatever the case";
    EXPECT_EQ(game.read("MISN40.Dat"), "second");
    EXPECT_EQ(game.read("only-first.txt"), "2") << "a name the load itself brought is replaced too";
    ASSERT_FALSE(observer.started.empty());
    EXPECT_EQ(observer.started.back().first, game / "Scenario" / "Second" / "ONLY-FIRST.TXT");
    EXPECT_EQ(observer.started.back().second, game / "only-first.txt");
    // First's two files are reported as replaced later and never started, so each destination is
    // written once.
    EXPECT_EQ(observer.replacedLater,
              (std::vector<std::pair<fs::path, fs::path>>{{game / "Scenario/First/misn40.dat", game / "MISN40.Dat"},
                                                          {game / "Scenario/First/only-first.txt", game / "only-first.txt"}}))
        << "a copy that a later folder replaces is not made";
}

TEST_F(ScriptLoaderTest, AFolderNamedAgainIsLoadedOnceWhereItIsNamedLast)
{
    game.write("Scenario/First/misn40.dat", "first");
    game.write("Scenario/Second/MISN40.DAT", "second");
    game.write("Scenario/Second/only-second.txt", "2");
    // First is named four times in three letter cases, all the same folder. It loads only at its
    // last place, after Second.
    script("3Again.txt", "First\r\nSecond\r\nFirst\r\nfirst\r\nFIRST\r\n");

    const LoadResult result = load("3Again.txt");

    EXPECT_TRUE(result.skipped.empty()) << describe(result.skipped);
    EXPECT_EQ(filesIn(game.path()), (std::set<std::string>{"eaw.exe", "misn40.dat", "only-second.txt"}))
        << "a file keeps the name of the folder that brought it first";
    EXPECT_EQ(game.read("misn40.dat"), "first") << "the folder named last wins";
    // misn40.dat from First's last place and only-second.txt from Second; First's earlier places
    // copy nothing.
    EXPECT_EQ(observer.started.size(), 2u) << "each file copied once, from the last folder that brings it";
}

TEST_F(ScriptLoaderTest, AFolderNamedAgainLeavesWhatLoadingEachLineInTurnLeavesAndTellsNoMore)
{
    // In turn, the patch meets the larger eaw.exe and succeeds; loaded once, it would meet the
    // game's own and fail, though its bytes are replaced either way.
    game.write("Scenario/Exe/eaw.exe", std::string(1024, 'e'));
    game.write("Scenario/Fix/fix.ldr", makePatchRecord(500, "p"));
    game.write("Scenario/Fix/torn.ldr", "\x01\x02"); // told either way
    // A file the load refuses names no file that another folder brings.
    GameFolder outside;
    outside.write("secret.txt", "outside");
    // NEW.TXT is a symbolic link to a file outside the game folder, and the load refuses it.
    fs::create_symlink(outside / "secret.txt", game / "Scenario/Exe/NEW.TXT");
    game.write("Scenario/Fix/new.txt", "fix");
    script("3Twice.txt", "Exe\r\nFix\r\nExe\r\n");

    const LoadResult result = load("3Twice.txt");

    // Exe loads at its last place, after Fix, so torn.ldr is told before NEW.TXT. The link is told
    // once, although Exe is named twice.
    ASSERT_EQ(result.skipped.size(), 2u) << describe(result.skipped);
    EXPECT_EQ(result.skipped[0].file.filename(), "torn.ldr");
    EXPECT_EQ(result.skipped[1].file.filename(), "NEW.TXT");
    // Exe's eaw.exe is copied after the patch, so the 1024 'e' bytes stand and the patch at 500
    // leaves no mark.
    EXPECT_EQ(game.read("eaw.exe"), std::string(1024, 'e'));
    // The refused NEW.TXT claims no name, so Fix's file keeps its own spelling, new.txt.
    EXPECT_EQ(filesIn(game.path()), (std::set<std::string>{"eaw.exe", "new.txt"}));
}

TEST_F(ScriptLoaderTest, ALineFindsItsFolderAmongNamesInOtherCasesWhateverTheListingsOrder)
{
    game.write("Scenario/MAPS/Summer/terrain.ter", "summer");
    // Five plain files whose names differ from MAPS only in case sit beside the folder. The line
    // must still reach the folder, whatever order the listing gives them.
    for (const char* file : {"Scenario/Maps", "Scenario/mAPS", "Scenario/maPs", "Scenario/MaPS", "Scenario/mapS"})
        game.write(file, "a file, not a folder");
    // A backslash separates folders within a line.
    script("3Case.txt", "maps\\Summer\r\n");

    const LoadResult result = load("3Case.txt");

    EXPECT_TRUE(result.skipped.empty()) << describe(result.skipped);
    EXPECT_EQ(game.read("terrain.ter"), "summer");
}

TEST_F(ScriptLoaderTest, APlaneNameTableInAnyCaseIsNoticed)
{
    game.write("Scenario/Planes/PnAmEs.StR", makePlaneNameTable({"Kestrel", "Lark"}));
    // pnames.str.bak must not count, because the table name has to match whole.
    game.write("Scenario/Other/pnames.str.bak", "not a table");
    script("3Planes.txt", "Other\r\nPlanes\r\n");
    script("3None.txt", "Other\r\n");

    EXPECT_FALSE(load("3None.txt").pnamesLoaded);
    // Only the load that brings the table reports it, and the copy keeps the store's odd spelling.
    EXPECT_TRUE(load("3Planes.txt").pnamesLoaded);
    EXPECT_TRUE(game.exists("PnAmEs.StR"));
}

TEST_F(ScriptLoaderTest, PatchFilesAreAppliedInNameOrderAndNeverCopied)
{
    game.write("Scenario/Fixes/b.LDR", makePatchRecord(10, "bb"));
    game.write("Scenario/Fixes/a.txt", "text");
    game.write("Scenario/Fixes/Fix.ldr", makePatchRecord(11, "FFF"));
    game.write("Scenario/Later/c.lDr", makePatchRecord(13, "c"));
    script("4Fix.txt", "Fixes\r\nLater\r\n");

    const LoadResult result = load("4Fix.txt");

    EXPECT_TRUE(result.skipped.empty()) << describe(result.skipped);
    EXPECT_EQ(filesIn(game.path()), (std::set<std::string>{"a.txt", "eaw.exe"}));
    // Bytes 8 to 15. b.LDR writes 10 to 11, Fix.ldr 11 to 13 and c.lDr 13. "..bFFc.." needs b.LDR
    // before Fix.ldr, so the order ignores letter case; in byte order 'F' sorts first, which would
    // give "..bbFc..".
    EXPECT_EQ(game.read("eaw.exe").substr(8, 8), "..bFFc..");
    ASSERT_EQ(observer.patches.size(), 3u);
    // The last report is c.lDr's single record: 7 bytes, offset 13.
    EXPECT_EQ(observer.patches.back(), (PatchProgress{7, 13, 13, 7}));
}

TEST_F(ScriptLoaderTest, AnEmptyLineNamesTheStoreAndSubfoldersAreNotLoaded)
{
    game.write("Scenario/readme.txt", "store");
    game.write("Scenario/Maps/Winter/snow.pcx", "snow");
    game.write("Scenario/Maps/top.txt", "top");
    // The empty first line names the store itself and brings readme.txt. The Autoscripts folder
    // below it is not loaded, so 3Store.txt does not appear.
    script("3Store.txt", "\r\nmaps\\WINTER\r\nMaps\r\n");

    const LoadResult result = load("3Store.txt");

    EXPECT_TRUE(result.skipped.empty()) << describe(result.skipped);
    EXPECT_EQ(filesIn(game.path()), (std::set<std::string>{"eaw.exe", "readme.txt", "snow.pcx", "top.txt"}));
}

TEST_F(ScriptLoaderTest, LoadingTheSameScriptTwiceGivesTheSameFolder)
{
    game.write("Scenario/A/x.dat", "x");
    game.write("Scenario/B/x.dat", "y");
    // The patch runs on each load and writes the same byte, so the second load changes nothing the
    // snapshot can see.
    game.write("Scenario/B/fix.ldr", makePatchRecord(0, "P"));
    script("3Twice.txt", "A\r\nB\r\n");

    load("3Twice.txt");
    const auto once = game.snapshot();
    load("3Twice.txt");

    EXPECT_EQ(game.snapshot(), once);
}

TEST_F(ScriptLoaderTest, UnusableLinesAreSkippedReportedAndTheRestIsLoaded)
{
    game.write("Scenario/Good/kept.txt", "good");
    game.write("Scenario/plain.txt", "a file, not a folder");
    game.write("Savedata/career.sve", "save");
    std::string deep;
    // 2500 repeats of the 5-character "Good\" make a line of 12500 characters, which is reported
    // by its length.
    for (int i = 0; i < 2500; ++i)
        deep += "Good\\";
    // The lines are a missing folder, a path out of the store, a file, an absolute path and the
    // overlong line. The last line is good and must still load.
    script("3Gaps.txt", "Missing\r\n..\\Savedata\r\nplain.txt\r\nC:\\Windows\r\n" + deep + "\r\nGood\r\n");

    const LoadResult result = load("3Gaps.txt");

    EXPECT_EQ(filesIn(game.path()), (std::set<std::string>{"eaw.exe", "kept.txt"}));
    ASSERT_EQ(result.skipped.size(), 5u);
    const std::string told = describe(result.skipped);
    for (const char* line : {"\"Missing\"", "\"..\\Savedata\"", "\"plain.txt\"", "\"C:\\Windows\"", "12500 characters"})
        EXPECT_NE(told.find(line), std::string::npos) << line << " in\n" << told;
}

TEST_F(ScriptLoaderTest, FailedCopiesAndPatchesAreSkippedAndTheLoadGoesOn)
{
    // Without an executable, fix.ldr fails as well as the copy of b.txt.
    game.remove("eaw.exe");
    game.write("Scenario/Set/a.txt", "a");
    game.write("Scenario/Set/b.txt", "b");
    game.write("Scenario/Set/c.txt", "c");
    game.write("Scenario/Set/fix.ldr", makePatchRecord(0, "P"));
    game.write("Scenario/Set/pnames.str", "names");
    script("3Faults.txt", "Set\r\n");
    files.failOnName("b.txt");

    const LoadResult result = load("3Faults.txt");

    EXPECT_EQ(filesIn(game.path()), (std::set<std::string>{"a.txt", "c.txt", "pnames.str"}));
    EXPECT_FALSE(game.exists("eaw.exe")) << "a patch never creates the executable";
    ASSERT_EQ(result.skipped.size(), 2u);
    // A failed copy is reported by its destination in the game folder, and a failed patch by its
    // source in the store.
    EXPECT_EQ(result.skipped[0].file, game / "b.txt");
    EXPECT_EQ(result.skipped[1].file, game / "Scenario" / "Set" / "fix.ldr");
    // pnames.str was copied, so the load counts it even though other files failed.
    EXPECT_TRUE(result.pnamesLoaded);
}

TEST_F(ScriptLoaderTest, AFailedPlaneNameCopyIsNotTakenForALoad)
{
    game.write("Scenario/Set/pnames.str", "names");
    script("3Names.txt", "Set\r\n");
    // The copy of the table fails, so pnamesLoaded stays false.
    files.failOnName("pnames.str");

    EXPECT_FALSE(load("3Names.txt").pnamesLoaded);
}

TEST_F(ScriptLoaderTest, AMissingOrUnreadableScriptIsRefusedBeforeAnythingIsCopied)
{
    game.write("Scenario/Set/a.txt", "a");
    script("3Set.txt", "Set\r\n");
    files.failReadOf("3Set.txt");

    // A missing name, an unreadable script, a path out of Autoscripts through "..\" and an empty
    // name each throw before any change.
    for (const char* name : {"3Gone.txt", "3Set.txt", "..\\3Set.txt", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(load(name), FileError);
    }
    EXPECT_EQ(files.changes(), 0);
    EXPECT_FALSE(game.exists("a.txt"));
}

TEST_F(ScriptLoaderTest, AScriptNameIsFoundInAnyCaseAndAnEmptyScriptLoadsNothing)
{
    game.write("Scenario/Set/a.txt", "a");
    // The script name differs in case, the script ends lines with a bare "\n", and it names Set as
    // "set".
    script("43W.TXT", "set\n");
    script("3Empty.txt", "");

    // An empty script throws nothing and copies nothing.
    EXPECT_FALSE(load("3Empty.txt").pnamesLoaded);
    EXPECT_FALSE(game.exists("a.txt"));
    load("43w.txt");
    EXPECT_TRUE(game.exists("a.txt"));
}

} // namespace
