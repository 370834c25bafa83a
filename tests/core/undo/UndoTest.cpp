/*
 * Exercises the undo machinery from end to end on temporary game folders: UndoRecorder wraps a
 * FileSystem and records each change an operation makes, undoLastChange puts the folder back from
 * that record, and FaultyFileSystem crashes, fails or breaks flushes at a chosen change or name.
 * Most tests snapshot the folder, run a change through a recorder, often the full direct-script
 * load, cut it short somewhere, then undo with a plain RealFileSystem and compare snapshots.
 * Others plant or tamper with undo areas and expect them to be set aside rather than acted on. The
 * rest cover dropped areas removed in slices without following links, the change lock keeping a
 * second change or undo out, and stray entries at the area and lock names.
 */
#include "core/operations/LoadingRoad.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/GameUndoRules.h"
#include "core/undo/DroppedAreas.h"
#include "core/undo/UndoLastChange.h"
#include "core/undo/UndoManifest.h"
#include "core/undo/UndoRecorder.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

LoadPlaces placesOf(const GameFolder& game)
{
    // The load places every test uses: the game folder and its Scenario folder.
    return {game.path(), game / "Scenario"};
}

UndoRules rulesOf(const GameFolder& game)
{
    // The rules are worked out on their own RealFileSystem, so a test's faulty file system only
    // ever sees the change itself.
    RealFileSystem files;
    return gameUndoRules(files, placesOf(game));
}

// A load that cleans up, patches eaw.exe and replaces files: every kind of change.
int load(FileSystem& files, const GameFolder& game)
{
    // The recorder lives for the whole load, and its destructor is where the bookkeeping ends.
    UndoRecorder recorder(files, rulesOf(game), "load of 4Overlord.txt");
    RoadObserver quiet;
    // Gives 0 when the load produced no reports and 1 otherwise, so callers can assert on a plain
    // int.
    return loadDirectScript(recorder, placesOf(game), "4Overlord.txt", true, quiet).reports.empty() ? 0 : 1;
}

} // namespace

TEST(Undo, AnOperationCutShortAtAnyChangeIsStillUndoneExactly)
{
    // A clean counting run first learns how many changes the load makes, bookkeeping included, so
    // the loop below can crash at every one of them.
    int changes = 0;
    {
        GameFolder game({.loadRecord = true});
        FaultyFileSystem files;
        files.countBookkeeping(true);
        ASSERT_EQ(load(files, game), 0);
        changes = files.changes();
    }
    // Guards against a load that does almost nothing, which would make the loop prove little.
    ASSERT_GT(changes, 10);
    // Crash points run from 1 to the counted total, inclusive, each one on a fresh folder.
    for (int crash = 1; crash <= changes; ++crash) {
        SCOPED_TRACE("crash at change " + std::to_string(crash));
        GameFolder game({.loadRecord = true});
        const auto before = game.snapshot();
        FaultyFileSystem crashing;
        crashing.countBookkeeping(true);
        crashing.crashAtChange(crash);
        // A crash at the last change, which ends the bookkeeping, is met in the recorder's destructor.
        try {
            // The crash is swallowed because the test only cares about what the undo can do with
            // what was left.
            load(crashing, game);
        } catch (const ProgramCrash&) {
        }

        // The undo runs on a plain file system, the way the next run of the program after a crash
        // would.
        RealFileSystem files;
        const UndoOutcome undone = undoLastChange(files, rulesOf(game));
        // On a mismatch, the first report's summary is shown to explain why the folder differs.
        EXPECT_EQ(game.snapshot(), before) << (undone.reports.empty() ? "" : undone.reports.front().summary);
    }
}

// The undo moves added files into its area, to be removed after it; where the area cannot take
// them, it removes them itself.
TEST(Undo, AddedFilesTheAreaCannotTakeAreRemovedAtOnce)
{
    GameFolder game({.loadRecord = true});
    const auto before = game.snapshot();
    RealFileSystem files;
    ASSERT_EQ(load(files, game), 0);
    FaultyFileSystem undoing;
    undoing.countBookkeeping(true);
    // The undo runs on a file system that fails on the name "removed", and it must still be done
    // and leave the folder exactly as it was before the load.
    undoing.failOnName("removed");
    EXPECT_TRUE(undoLastChange(undoing, rulesOf(game)).done);
    EXPECT_EQ(game.snapshot(), before);
}

TEST(Undo, AChangeOrAnUndoCutShortIsPutRightByItselfBeforeTheNextChange)
{
    const struct {
        const char* name;
        bool undoCutShortToo;
    } cases[] = {{"a load cut short", false}, {"a load and then its undo cut short", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game({.loadRecord = true});
        const auto before = game.snapshot();
        RealFileSystem files;
        FaultyFileSystem crashing;
        crashing.countBookkeeping(true);
        // Change 10 lies within the load, since the first test asserts that a load makes more than
        // 10 changes.
        crashing.crashAtChange(10);
        EXPECT_THROW(load(crashing, game), ProgramCrash);
        // What replacing writes that died midway leave.
        game.write(".eaw.exe.k2x9q.velk-tmp", "half");
        game.write("Scenario/Autoscripts/.Loaded.txt.7fz3p.velk-tmp", "half");
        game.write(".velk-undo/kept/.eaw.ini.q1w2e.velk-tmp", "half a kept copy");
        if (c.undoCutShortToo) {
            FaultyFileSystem crashingUndo;
            crashingUndo.countBookkeeping(true);
            // The undo is itself cut short at its fourth change.
            crashingUndo.crashAtChange(4);
            EXPECT_THROW(undoLastChange(crashingUndo, rulesOf(game)), ProgramCrash);
        }

        // Constructing the next recorder is what puts the interrupted work right, before it makes
        // any change of its own, and changePutRight names the operation it rolled back.
        const UndoRecorder next(files, rulesOf(game), "next");
        EXPECT_EQ(next.changePutRight(), "load of 4Overlord.txt");
        EXPECT_TRUE(next.foreignAreasSetAside().empty());
        auto now = game.snapshot();
        // next is still alive and holds the lock, so its lock file is left out of the comparison.
        now.erase(".velk-lock");
        EXPECT_TRUE(now == before) << "the folder is not as before the load";
    }
}

TEST(Undo, AChangeCutShortBetweenNotingAStepAndTakingItLeavesTheChangeBeforeUndoable)
{
    GameFolder game;
    game.write("eaw.ini", "before");
    game.write("Music/track01.wav", "playing");
    RealFileSystem files;
    {
        // A complete first change, so that an undoable change already exists before the second one
        // starts.
        UndoRecorder first(files, rulesOf(game), "eaw.ini save");
        first.writeFile(game / "eaw.ini", "after");
    }
    // Dies at the rename itself, its note written: the new area made and marked running, the last
    // one set aside and the new one in its place, the note, then the rename.
    FaultyFileSystem crashing;
    crashing.countBookkeeping(true);
    // Change 8 is the rename itself, after its note has been written, as traced in the comment
    // above.
    crashing.crashAtChange(8);
    EXPECT_THROW(
        {
            UndoRecorder second(crashing, rulesOf(game), "music switch to Swing");
            second.renameFolder(game / "Music", game / "Classic");
        },
        ProgramCrash);
    // The folder was never renamed, yet the manifest already notes the rename.
    ASSERT_TRUE(game.exists("Music"));
    ASSERT_NE(game.read(".velk-undo/manifest").find("renamed Music Classic"), std::string::npos);

    // A noted step that was never taken does not count as a change, so the earlier save is still
    // the one to undo.
    EXPECT_EQ(undoableChange(files, rulesOf(game)), "eaw.ini save") << "the switch renamed nothing";
    EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done);
    EXPECT_EQ(game.read("eaw.ini"), "before");
    EXPECT_EQ(game.read("Music/track01.wav"), "playing");
}

// Records this player's copy made, but for another folder, before later changes, cut short, or
// with kept files changed since: set aside and told, and nothing of the folder or of what they
// kept is undone or removed.
TEST(Undo, ARecordFromElsewhereFromEarlierCutOrChangedIsSetAsideNeverUndone)
{
    GameFolder outside;
    outside.write("secret.txt", "outside the game folder");
    // Replaces the destination with a recursive copy of an area.
    const auto copyArea = [](const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
    };
    const auto secondChange = [](FileSystem& files, const GameFolder& game) {
        UndoRecorder change(files, rulesOf(game), "eaw.ini save");
        change.writeFile(game / "eaw.ini", "after");
    };
    const struct {
        const char* name;
        std::function<void(FileSystem&, const GameFolder&)> plant;
    } cases[] = {
        {"copied from another game folder",
         [&](FileSystem& files, const GameFolder& game) {
             // A second game folder gets its own full load, and its area is then copied over this
             // folder's area.
             GameFolder other({.loadRecord = true});
             load(files, other);
             copyArea(other / ".velk-undo", game / ".velk-undo");
         }},
        {"put back from before a later change",
         [&](FileSystem& files, const GameFolder& game) {
             // The area is saved aside, a later change replaces it, and then the saved area is put
             // back.
             GameFolder kept;
             copyArea(game / ".velk-undo", kept / "area");
             secondChange(files, game);
             copyArea(kept / "area", game / ".velk-undo");
         }},
        {"cut after its first lines",
         [](FileSystem&, const GameFolder& game) {
             const std::string manifest = game.read(".velk-undo/manifest");
             // Each search starts one past the last newline found, so after four passes cut sits
             // on the fourth newline and substr keeps the first four lines without that newline.
             std::size_t cut = 0;
             for (int line = 0; line < 4; ++line)
                 cut = manifest.find('\n', cut + 1);
             game.write(".velk-undo/manifest", manifest.substr(0, cut));
         }},
        {"a kept file with other bytes",
         [](FileSystem&, const GameFolder& game) { game.write(".velk-undo/kept/eaw.exe", "MZ random bytes"); }},
        {"a kept file replaced by a link out of the folder",
         [&](FileSystem&, const GameFolder& game) {
             // The kept copy of eaw.exe is removed so a link can take its name.
             game.remove(".velk-undo/kept/eaw.exe");
             fs::create_symlink(outside / "secret.txt", game / ".velk-undo/kept/eaw.exe");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game({.loadRecord = true});
        RealFileSystem files;
        // Every case starts from a real, complete load, and then plant tampers with it.
        ASSERT_EQ(load(files, game), 0);
        c.plant(files, game);
        const auto planted = game.snapshot();
        // Lists the file names in an area's kept folder, so the kept copies can be compared after
        // the area is moved.
        const auto keptFiles = [](const fs::path& area) {
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(area / "kept"))
                names.insert(entry.path().filename().string());
            return names;
        };
        const std::set<std::string> kept = keptFiles(game / ".velk-undo");

        // The undo must refuse, set exactly one area aside with a reason, and change nothing that
        // plant left.
        const UndoOutcome undone = undoLastChange(files, rulesOf(game));
        EXPECT_FALSE(undone.done);
        ASSERT_EQ(undone.foreignAreasSetAside.size(), 1u);
        EXPECT_NE(undone.foreignAreasSetAside.front().reason.find("set aside"), std::string::npos);
        EXPECT_EQ(game.snapshot(), planted) << "something was undone";
        EXPECT_FALSE(game.exists(".velk-undo"));
        // The area that was set aside is found by its name among the entries of the game folder.
        const auto aside = std::ranges::find_if(fs::directory_iterator(game.path()), fs::directory_iterator(),
                                                [](const auto& entry) { return isSetAsideAreaName(entry.path().filename().string()); });
        ASSERT_NE(aside, fs::directory_iterator());
        EXPECT_EQ(keptFiles(aside->path()), kept) << "a kept file was removed";
    }
}

TEST(Undo, TheOperationTellsAForeignAreaSetAsideBeforeWhatStoppedIt)
{
    GameFolder game({.loadRecord = true});
    // A manifest written by hand, so that no recorder made the area.
    game.write(".velk-undo/manifest", "velk-undo 1\noperation planted\n");
    RealFileSystem files;
    // undoChange is the operation-level entry and takes the load places, not the rules.
    const Outcome undone = undoChange(files, placesOf(game));
    // Two reports in this order: a note about the area set aside, then the reason nothing was
    // undone.
    ASSERT_EQ(undone.reports.size(), 2u);
    EXPECT_TRUE(undone.reports.front().onlyNotes);
    EXPECT_NE(undone.reports.front().summary.find("cannot be trusted"), std::string::npos);
    EXPECT_EQ(undone.reports.back().summary, "There is nothing to undo.");
}

TEST(Undo, DroppedAreasGoAPieceAtATimeWithoutFollowingLinks)
{
    GameFolder game;
    const std::string dropped = ".velk-undo-dropped-test";
    // Five kept files, a manifest and a link to a folder outside the area give the removal several
    // entries to work through.
    for (int i = 0; i < 5; ++i)
        game.write(dropped + "/kept/file" + std::to_string(i), "x");
    game.write(dropped + "/manifest", "velk-undo 1\n");
    game.write("Outside/keep.me", "y");
    // The link points at Outside, whose file must survive the removal.
    fs::create_directory_symlink(game / "Outside", game / (dropped + "/kept/link"));

    RealFileSystem files;
    confineToGameFolder(files, {game.path(), game / "Scenario"});
    ASSERT_TRUE(hasDroppedAreas(files, game.path()));
    // A slice that is over before it starts still removes an entry each time, so removal ends.
    int slices = 0;
    // A zero deadline makes every slice over before it starts, and the cap of 20 turns a removal
    // that never finishes into a failure instead of a hang.
    while (removeDroppedAreas(files, game.path(), QDeadlineTimer(0)) && slices < 20)
        ++slices;
    // With at least seven entries inside the area, slices that each remove an entry must keep
    // returning true at least five times.
    EXPECT_GE(slices, 5) << "each slice stops once its time is over";
    EXPECT_FALSE(hasDroppedAreas(files, game.path()));
    EXPECT_FALSE(game.exists(dropped));
    EXPECT_TRUE(game.exists("Outside/keep.me")) << "a link is removed, never followed";
}

TEST(Undo, AFileCopiedTwiceKeepsNoCopyOfItsOwnInTheArea)
{
    GameFolder game;
    game.write("Scenario/One/shared.dat", "first");
    game.write("Scenario/Two/shared.dat", "second");
    RealFileSystem files;
    {
        UndoRecorder recorder(files, rulesOf(game), "load of 3Both.txt");
        // Both copies land on the same new name, so the second copy overwrites the first copy's
        // own bytes.
        recorder.copyFile(game / "Scenario/One/shared.dat", game / "shared.dat");
        recorder.copyFile(game / "Scenario/Two/shared.dat", game / "shared.dat");
    }
    EXPECT_EQ(game.read("shared.dat"), "second");
    // The area holds what was there before the load, never the load's own first copy.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game / ".velk-undo")) {
        // The relative path lets game.read open each file found in the area.
        const std::string name = entry.path().lexically_relative(game.path()).generic_string();
        EXPECT_FALSE(entry.is_regular_file() && game.read(name) == "first") << name;
    }
    EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done);
    // shared.dat did not exist before the load, so the undo removes it instead of restoring the
    // first copy.
    EXPECT_FALSE(game.exists("shared.dat"));
}

TEST(Undo, AnOperationThatChangesNothingLeavesTheChangeBeforeUndoable)
{
    using Change = std::function<void(FileSystem&, const GameFolder&)>;
    const Change rename = [](FileSystem& files, const GameFolder& game) { files.renameFolder(game / "Swing", game / "Music"); };
    const Change copyOver = [](FileSystem& files, const GameFolder& game) { files.copyFile(game / "Scenario/a.dat", game / "eaw.ini"); };
    const Change copyNew = [](FileSystem& files, const GameFolder& game) { files.copyFile(game / "Scenario/a.dat", game / "a.dat"); };
    const Change rewrite = [](FileSystem& files, const GameFolder& game) { files.writeFile(game / "eaw.ini", "after"); };
    // The folder is renamed and then renamed back, so that on disk the operation changes nothing.
    const Change renamedBack = [&](FileSystem& files, const GameFolder& game) {
        rename(files, game);
        files.renameFolder(game / "Music", game / "Swing");
    };
    // FirstChange makes the operation's first change fail, and FlushAfterIt lets the change happen
    // but breaks flushes.
    enum class Fault { None, FirstChange, FlushAfterIt };
    const struct {
        const char* name;
        Change change;
        Fault fault;
        const char* last; // the change that Undo then puts back
    } cases[] = {
        {"a rename", rename, Fault::FirstChange, "first"},
        {"a copy over a file", copyOver, Fault::FirstChange, "first"},
        {"a copy to a new name", copyNew, Fault::FirstChange, "first"},
        {"a rewrite", rewrite, Fault::FirstChange, "first"},
        {"a rewrite that succeeds", rewrite, Fault::None, "second"},
        {"a rename given back its name at once", renamedBack, Fault::None, "first"},
        {"a rename made but not flushed to the disk", rename, Fault::FlushAfterIt, "second"},
    };
    // A failed first change leaves "first" as the change to undo, a change that succeeds makes
    // "second" the one, a rename given back its name counts as nothing, and an unflushed rename
    // still counts.
    for (const auto& [name, change, fault, last] : cases) {
        SCOPED_TRACE(name);
        GameFolder game;
        game.write("misn40.dat", "original");
        game.write("eaw.ini", "before");
        game.write("Swing/track.wav", "music");
        game.write("Scenario/a.dat", "content");
        RealFileSystem files;
        {
            UndoRecorder first(files, rulesOf(game), "first");
            first.writeFile(game / "misn40.dat", "changed");
        }
        FaultyFileSystem faulty;
        // failChange is given 1 only for the FirstChange fault and 0 otherwise.
        faulty.failChange(fault == Fault::FirstChange ? 1 : 0);
        faulty.breakFlushes(fault == Fault::FlushAfterIt);
        {
            UndoRecorder second(faulty, rulesOf(game), "second");
            if (fault == Fault::None)
                change(second, game);
            else
                EXPECT_THROW(change(second, game), FileError);
        }
        EXPECT_EQ(undoableChange(files, rulesOf(game)), last);
        EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done);
        EXPECT_FALSE(game.exists(".velk-undo-previous")) << "what can no longer be undone stays on the disk";
        // The misn40.dat save is undone only when "first" was the last change; otherwise it keeps
        // its changed bytes.
        EXPECT_EQ(game.read("misn40.dat"), std::string(last) == "first" ? "original" : "changed");
        EXPECT_EQ(game.read("eaw.ini"), "before");
        // The music survives whether the rename was undone or never happened.
        EXPECT_TRUE(game.exists("Swing/track.wav"));
    }
}

TEST(Undo, AFolderUnderTheNameOfAFileToReplaceOrRemoveIsNeverMovedAside)
{
    GameFolder game;
    game.write("Savedata/career.sve", "save");
    // A file named SAVEDATA is copied onto Savedata, which is a folder holding a save.
    game.write("Scenario/Evil/SAVEDATA", "x");
    RealFileSystem files;
    UndoRecorder recorder(files, rulesOf(game), "load of 3Evil.txt");
    // Both copying onto the folder and removing it must fail.
    EXPECT_THROW(recorder.copyFile(game / "Scenario/Evil/SAVEDATA", game / "Savedata"), FileError);
    EXPECT_THROW(recorder.removeFile(game / "Savedata"), FileError);
    EXPECT_EQ(game.read("Savedata/career.sve"), "save");
}

TEST(Undo, AFileWhoseKeptNameWouldBeTooLongIsKeptAndPutBack)
{
    std::string name;
    // The phrase is 20 characters long, so 11 repeats plus "notes.txt" make a name of 229
    // characters.
    for (int i = 0; i < 11; ++i)
        name += "my mission briefing ";
    name += "notes.txt";
    const std::pair<const char*, std::function<void(FileSystem&, const GameFolder&)>> changes[] = {
        {"rewritten", [&](FileSystem& files, const GameFolder& game) { files.writeFile(game / name, "new"); }},
        {"copied over", [&](FileSystem& files, const GameFolder& game) { files.copyFile(game / "Scenario/a.dat", game / name); }},
        {"removed", [&](FileSystem& files, const GameFolder& game) { files.removeFile(game / name); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        GameFolder game;
        game.write(name, "old");
        game.write("Scenario/a.dat", "content");
        // The names a kept long name could take, with changes of their own.
        for (const char* other : {"long-1", "%long-1", "%25long-1"})
            game.write(other, "other");
        const auto before = game.snapshot();
        RealFileSystem files;
        {
            UndoRecorder recorder(files, rulesOf(game), "load of 3Long.txt");
            // The recorder removes these names first, so they too must come back, alongside the
            // long-named file.
            for (const char* other : {"long-1", "%long-1", "%25long-1"})
                recorder.removeFile(game / other);
            // Each of the three changes must be accepted despite the length of the name.
            ASSERT_NO_THROW(change(recorder, game));
        }
        EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done);
        EXPECT_EQ(game.snapshot(), before);
    }
}

TEST(Undo, AChangeCutShortBeforeItChangesAnythingLeavesTheChangeBeforeUndoable)
{
    // At each change of the second operation, its bookkeeping included, until it runs to its end.
    bool crashed = true;
    // The loop ends only after the first run that finishes without a crash, and that run is
    // checked too.
    for (int crash = 1; crashed; ++crash) {
        SCOPED_TRACE("crash at change " + std::to_string(crash));
        GameFolder game;
        game.write("misn40.dat", "original");
        game.write("eaw.ini", "before");
        game.write("Scenario/a.dat", "content");
        const auto beforeFirst = game.snapshot();
        RealFileSystem files;
        {
            UndoRecorder first(files, rulesOf(game), "first");
            first.writeFile(game / "misn40.dat", "changed");
        }
        const auto afterFirst = game.snapshot();
        FaultyFileSystem crashing;
        crashing.countBookkeeping(true);
        crashing.crashAtChange(crash);
        try {
            UndoRecorder second(crashing, rulesOf(game), "second");
            second.copyFile(game / "Scenario/a.dat", game / "eaw.ini");
            // Reached only when no crash was injected within the second operation.
            crashed = false;
        } catch (const ProgramCrash&) {
        }
        // This compares the game folder with its state after the first change, to tell whether the
        // second operation altered it before crashing.
        const bool secondChangedNothing = game.snapshot() == afterFirst;
        // Killed in the middle of its first write, it left half a file.
        if (secondChangedNothing && game.exists(".velk-undo/running"))
            game.write(".eaw.ini.k2x9q.velk-tmp", "half");
        EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done);
        // If the second operation changed nothing, the undo takes back the first change; otherwise
        // it takes back the second.
        EXPECT_EQ(game.snapshot(), secondChangedNothing ? beforeFirst : afterFirst);
    }
}

TEST(Undo, WhateverLiesUnderTheAreasNamesIsSetAsideNotInTheWay)
{
    for (const char* stray : {".velk-undo", ".velk-undo-previous", ".velk-undo-dropped-x"}) {
        SCOPED_TRACE(stray);
        GameFolder game;
        game.write("eaw.ini", "before");
        // A plain file sits at a name the recorder wants for an area.
        game.write(stray, "a stray file");
        RealFileSystem files;
        {
            UndoRecorder change(files, rulesOf(game), "change");
            // The stray file must not stop the change.
            ASSERT_NO_THROW(change.writeFile(game / "eaw.ini", "after"));
        }
        EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done);
        EXPECT_EQ(game.read("eaw.ini"), "before");
        // With no deadline, each call is repeated until it reports nothing left to remove.
        while (removeDroppedAreas(files, game.path(), QDeadlineTimer(QDeadlineTimer::Forever))) {
        }
        EXPECT_FALSE(hasDroppedAreas(files, game.path()));
    }
}

TEST(Undo, TheLockIsTheGameFoldersOwnWhateverItsNameOrWhatLiesUnderIt)
{
    const struct {
        const char* name;
        std::string folder;
        std::function<void(const fs::path& game, const fs::path& outside)> plant;
    } cases[] = {
        {"a folder name that is not UTF-8, beside the name Unicode would make of it", "caf\xE9",
         [](const fs::path& game, const fs::path&) { fs::create_directory(game.parent_path() / "caf\xEF\xBF\xBD"); }},
        {"a link to a file outside", "game",
         [](const fs::path& game, const fs::path& outside) { fs::create_symlink(outside, game / ".velk-lock"); }},
        {"a FIFO", "game", [](const fs::path& game, const fs::path&) { ::mkfifo((game / ".velk-lock").c_str(), 0644); }},
        {"an empty folder", "game", [](const fs::path& game, const fs::path&) { fs::create_directory(game / ".velk-lock"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder parent;
        // The game folder is made inside a parent folder, so anything created beside it can be
        // seen.
        const fs::path game = parent / c.folder;
        fs::create_directory(game);
        parent.write(c.folder + "/eaw.ini", "before");
        parent.write("outside.txt", "outside");
        c.plant(game, parent / "outside.txt");
        RealFileSystem files;
        const LoadPlaces places{game, game / "Scenario"};
        {
            // The rules are built directly because the game folder here is a plain path, not a
            // GameFolder.
            UndoRecorder change(files, gameUndoRules(files, places), "change");
            change.writeFile(game / "eaw.ini", "after");
        }
        EXPECT_TRUE(undoLastChange(files, gameUndoRules(files, places)).done);

        EXPECT_EQ(parent.read(c.folder + "/eaw.ini"), "before");
        // symlink_status makes a dangling link or a FIFO left at the lock's name count as still
        // there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(game / ".velk-lock"))) << "the lock goes with its holder";
        EXPECT_EQ(parent.read("outside.txt"), "outside");
        for (const auto& entry : fs::directory_iterator(parent.path()))
            EXPECT_TRUE(entry.path() == game || !entry.is_directory() || fs::is_empty(entry.path())) << entry.path();
    }
}

TEST(Undo, ALoadFromAStoreLinkedOutOfTheGameFolderIsUndoneWhole)
{
    GameFolder game({.loadRecord = true});
    GameFolder outside;
    // Scenario is moved outside the game folder and linked back in under its own name.
    fs::rename(game / "Scenario", outside / "Scenario");
    fs::create_directory_symlink(outside / "Scenario", game / "Scenario");
    const auto folderBefore = game.snapshot();
    const auto storeBefore = outside.snapshot();
    RealFileSystem files;
    confineToGameFolder(files, {game.path(), game / "Scenario"});

    // The load reports a problem, and the stream message gives its cause.
    EXPECT_EQ(load(files, game), 1) << "the record is not written outside the game folder";
    EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done);

    // Both the game folder and the store outside it must be exactly as they were.
    EXPECT_EQ(game.snapshot(), folderBefore);
    EXPECT_EQ(outside.snapshot(), storeBefore);
}

TEST(Undo, AFolderTheChangeRenamedAndThatIsGoneSinceIsToldAsLeft)
{
    GameFolder game;
    game.write("Music/track01.wav", "playing");
    RealFileSystem files;
    {
        UndoRecorder change(files, rulesOf(game), "music switch to Swing");
        change.renameFolder(game / "Music", game / "Classic");
    }
    // The renamed folder is deleted after the change, so the undo has nothing to rename back.
    game.remove("Classic");

    EXPECT_FALSE(undoLastChange(files, rulesOf(game)).done);
}

TEST(Undo, NoChangeOrUndoRunsWhileAnotherHoldsTheFolder)
{
    GameFolder game;
    game.write("eaw.ini", "before");
    RealFileSystem files;
    {
        UndoRecorder first(files, rulesOf(game), "first");
        first.writeFile(game / "eaw.ini", "first");
    }
    {
        // A second lock holder takes the game folder while the test runs.
        const ChangeLock other(game.path());
        ASSERT_TRUE(other.acquired());
        // Even constructing a recorder fails while another holds the lock.
        EXPECT_THROW(UndoRecorder(files, rulesOf(game), "second"), FileError);
        EXPECT_FALSE(undoLastChange(files, rulesOf(game)).done);
    }
    // The refused undo left the first change in place.
    EXPECT_EQ(game.read("eaw.ini"), "first");
    EXPECT_TRUE(undoLastChange(files, rulesOf(game)).done) << "the lock goes with its holder";
    EXPECT_EQ(game.read("eaw.ini"), "before");
}
