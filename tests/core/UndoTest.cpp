/*
 * An undo must restore the game folder exactly, however early a load is cut off. A first load on a
 * counting file system learns how many changes a full load makes, bookkeeping included. Then each
 * change number gets a fresh folder and a load that crashes at that change. An undo through the
 * real file system follows, and its result is compared with the snapshot taken before the load.
 */
#include "loading/LoadingRoad.h"
#include "loading/UndoArea.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

namespace {

LoadPlaces placesOf(const GameFolder& game)
{
    return {game.path(), game / "Scenario"};
}

// A load that cleans up, patches eaw.exe and replaces files: every kind of change.
int load(FileSystem& files, const GameFolder& game)
{
    UndoRecorder recorder(files, placesOf(game), "load of 4Overlord.txt");
    RoadObserver quiet;
    // The load counts as a success, returning 0, only when it gives no reports.
    return loadDirectScript(recorder, placesOf(game), "4Overlord.txt", true, quiet).reports.empty() ? 0 : 1;
}

} // namespace

TEST(Undo, AnOperationCutShortAtAnyChangeIsStillUndoneExactly)
{
    int changes = 0;
    {
        GameFolder game({.loadRecord = true});
        FaultyFileSystem files;
        files.countBookkeeping(true);
        ASSERT_EQ(load(files, game), 0);
        changes = files.changes();
    }
    ASSERT_GT(changes, 10);
    for (int crash = 1; crash <= changes; ++crash) {
        SCOPED_TRACE("crash at change " + std::to_string(crash));
        GameFolder game({.loadRecord = true});
        const auto before = game.snapshot();
        FaultyFileSystem crashing;
        crashing.countBookkeeping(true);
        crashing.crashAtChange(crash);
        EXPECT_THROW(load(crashing, game), ProgramCrash);

        RealFileSystem files;
        const UndoOutcome undone = undoLastChange(files, game.path());
        EXPECT_EQ(game.snapshot(), before) << (undone.reports.empty() ? "" : undone.reports.front().summary);
    }
}
