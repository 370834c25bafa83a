// The lock of a game folder on Windows: one holder at a time, none left behind.
#include "WindowsFolder.h"

#include "core/files/ChangeLock.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct LockCase {
    const char* name;
    // Plants what the folder holds beforehand; a lock it returns is held meanwhile.
    std::function<std::unique_ptr<ChangeLock>(const ScratchFolder&)> plant;
    // Whether the lock under test is expected to be taken.
    bool acquired;
    // Whether it is expected to report a failure, as distinct from merely not being acquired.
    bool failed;
};

// A leftover lock file and an empty folder under the lock's name are both expected to be taken
// over. Only a live holder blocks, and a missing game folder is a failure rather than a refusal.
const LockCase lockCases[] = {
    {"AFreeFolder", [](const ScratchFolder&) { return nullptr; }, true, false},
    {"ALockFileLeftBehind",
     [](const ScratchFolder& game) {
         game.write(".velk-lock", "");
         return nullptr;
     },
     true, false},
    {"AnEmptyFolderUnderTheLocksName",
     [](const ScratchFolder& game) {
         fs::create_directory(game / ".velk-lock");
         return nullptr;
     },
     true, false},
    {"HeldByAnother", [](const ScratchFolder& game) { return std::make_unique<ChangeLock>(game.path()); }, false,
     false},
    {"AMissingGameFolder",
     [](const ScratchFolder& game) {
         fs::remove_all(game.path());
         return nullptr;
     },
     false, true},
};

class Locks : public testing::TestWithParam<LockCase> {};

TEST_P(Locks, HaveOneHolderAndLeaveNothingBehind)
{
    const LockCase& c = GetParam();
    ScratchFolder game;
    // The other holder, if any, is released only after the lock under test has gone out of scope.
    std::unique_ptr<ChangeLock> other = c.plant(game);
    {
        const ChangeLock lock(game.path());
        EXPECT_EQ(lock.acquired(), c.acquired);
        EXPECT_EQ(bool(lock.failure()), c.failed) << lock.failure().message();
        if (lock.acquired()) {
            // A held lock must show as a hidden .velk-lock file.
            EXPECT_NE(attributesOf(game / ".velk-lock") & FILE_ATTRIBUTE_HIDDEN, 0u) << "the lock file shows";
        }
    }
    other.reset();
    // With the game folder removed, there is nothing left to check for leftovers.
    if (c.failed)
        return;
    EXPECT_FALSE(fs::exists(game / ".velk-lock")) << "the lock stays after its holder let go";
    // A fresh lock taken after both holders let go must succeed.
    EXPECT_TRUE(ChangeLock(game.path()).acquired()) << "the lock goes with its holder";
}

INSTANTIATE_TEST_SUITE_P(Windows, Locks, testing::ValuesIn(lockCases),
                         caseName<LockCase>);

} // namespace
