// The file layer's cases that behave alike on Linux and on Windows: built into the Linux core
// tests and into the Windows file-layer tests, which run them on the Windows API.
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// All 256 byte values in ascending order, so a write must keep NUL, high bytes and line-end bytes
// unchanged.
std::string everyByteValue()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += char(value);
    return bytes;
}

// before is what the destination held, or nullopt for no file; copy selects copyFile from the
// stored source instead of writeFile.
struct ReplacingWrite {
    const char* name;
    std::optional<std::string> before;
    std::string bytes;
    bool copy;
};

// The last case is 1048579 bytes, one mebibyte and three, so its end lies past any power-of-two
// size up to a mebibyte.
const ReplacingWrite replacingWrites[] = {
    {"ANewFile", std::nullopt, "StartOnGround=1\r\n", false},
    {"OverALongerFile", "old contents, longer than the new", "new", false},
    {"NothingOverAFile", "old", "", false},
    {"EveryByteValue", "old", everyByteValue(), false},
    {"ACopyOntoAFile", "old", "copied", true},
    {"ACopyOntoANewName", std::nullopt, "copied", true},
    {"ACopyLargerThanOneBuffer", "old", std::string((std::size_t(1) << 20) + 3, 'x'), true},
};

class ReplacingWrites : public testing::TestWithParam<ReplacingWrite> {};

TEST_P(ReplacingWrites, LeaveTheWholeNewContentsAndNoTemporaryFile)
{
    const ReplacingWrite& c = GetParam();
    ScratchFolder folder;
    folder.write("store/source.ini", c.bytes);
    // With no old file the game folder is made empty, so the listing afterwards holds only what
    // the write left.
    if (c.before)
        folder.write("game/eaw.ini", *c.before);
    else
        fs::create_directory(folder / "game");
    RealFileSystem files;

    if (c.copy)
        files.copyFile(folder / "store/source.ini", folder / "game/eaw.ini");
    else
        files.writeFile(folder / "game/eaw.ini", c.bytes);

    EXPECT_EQ(files.readFile(folder / "game/eaw.ini"), c.bytes);
    // A single name afterwards means nothing else, such as a temporary file used on the way, was
    // left in the folder.
    EXPECT_EQ(folder.names("game"), std::vector<std::string>{"eaw.ini"});
}

INSTANTIATE_TEST_SUITE_P(FileLayer, ReplacingWrites, testing::ValuesIn(replacingWrites),
                         caseName<ReplacingWrite>);

// Every refusal names the file and why, and changes nothing.
struct Refusal {
    const char* name;
    // Given the file system and the scratch folder's path, the call must throw; told is text the
    // error message must contain.
    std::function<void(RealFileSystem&, const fs::path&)> run;
    const char* told;
};

const Refusal refusals[] = {
    {"ReadingAMissingFile", [](RealFileSystem& files, const fs::path& game) { files.readFile(game / "missing.txt"); },
     "missing.txt\": the file does not exist"},
    {"ReadingAFolder", [](RealFileSystem& files, const fs::path& game) { files.readFile(game / "Music"); },
     "this is a folder, not a file"},
    {"WritingOverAFolder", [](RealFileSystem& files, const fs::path& game) { files.writeFile(game / "Music", "x"); },
     "a folder of that name is in the way"},
    {"WritingMoreThanCanBeReadBack",
     [](RealFileSystem& files, const fs::path& game) {
         // One byte over FileSystem::largestFile.
         files.writeFile(game / "eaw.ini", std::string(FileSystem::largestFile + 1, '\n'));
     },
     "more than the program reads back"},
    {"DeletingAFolderAsAFile", [](RealFileSystem& files, const fs::path& game) { files.removeFile(game / "Music"); },
     "this is a folder, not a file"},
    {"DeletingAMissingFile", [](RealFileSystem& files, const fs::path& game) { files.removeFile(game / "missing.txt"); },
     "the file does not exist"},
    {"RenamingAFolderOntoAnother",
     [](RealFileSystem& files, const fs::path& game) { files.renameFolder(game / "Music", game / "Swing"); },
     "something of that name exists already"},
    {"RenamingAMissingFolder",
     [](RealFileSystem& files, const fs::path& game) { files.renameFolder(game / "Missing", game / "Other"); },
     "the folder does not exist"},
    {"MovingAFolderAsAFile",
     [](RealFileSystem& files, const fs::path& game) { files.moveFile(game / "Music", game / "moved"); },
     "this is a folder, not a file"},
    {"RemovingAMissingFolder", [](RealFileSystem& files, const fs::path& game) { files.removeFolder(game / "Missing"); },
     "there is no such folder"},
    {"CopyingAMissingFile",
     [](RealFileSystem& files, const fs::path& game) { files.copyFile(game / "missing.txt", game / "new.txt"); },
     "the file does not exist"},
};

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, TellTheFileAndWhyAndChangeNothing)
{
    ScratchFolder folder;
    folder.write("eaw.ini", "before");
    folder.write("Music/a.wav", "a");
    folder.write("Swing/b.wav", "b");
    // Taken after all setup, so any change the refused call makes, including a partly written or
    // extra file, shows in the comparison.
    const auto before = folder.snapshot();
    RealFileSystem files;

    try {
        GetParam().run(files, folder.path());
        ADD_FAILURE() << "not refused";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().told), std::string::npos) << error.what();
    }

    EXPECT_EQ(folder.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(FileLayer, Refusals, testing::ValuesIn(refusals),
                         caseName<Refusal>);

// Folders judged by the fence of a game folder and a store beside it, with no link on the way.
struct FencedFolder {
    const char* name;
    const char* folder;
    // readable applies both to the folder and to a file in it; writable applies only to the file.
    bool readable;
    bool writable;
};

// "game-other" begins with the game folder's letters yet lies outside, so being a text prefix of a
// path is not enough. "game/new/deeper" does not exist yet and still counts as inside. Paths with
// ".." are judged by where they end, not by their text.
const FencedFolder fencedFolders[] = {
    {"TheGameFolder", "game", true, true},
    {"AFolderInIt", "game/sub", true, true},
    {"AFolderNotMadeYet", "game/new/deeper", true, true},
    {"OutAndBackInByDotDot", "game/sub/../../game/sub", true, true},
    {"TheStore", "store", true, false},
    {"AFolderBesideTheGameFolder", "outside", false, false},
    {"OutByDotDot", "game/../outside", false, false},
    {"TheFolderAbove", "game/..", false, false},
    {"ANameThatStartsLikeTheGameFolders", "game-other", false, false},
};

class FencedFolders : public testing::TestWithParam<FencedFolder> {};

TEST_P(FencedFolders, AreReadAndWrittenOnlyInsideTheFence)
{
    const FencedFolder& c = GetParam();
    ScratchFolder root;
    for (const char* made : {"game/sub", "store", "outside", "game-other"})
        fs::create_directories(root / made);
    // The second folder is the store: readable, never changeable.
    Fence fence(root / "game", root / "store");

    EXPECT_EQ(fence.mayReadIn(root / c.folder), c.readable);
    EXPECT_EQ(fence.mayRead(root / c.folder / "file"), c.readable);
    EXPECT_EQ(fence.mayChange(root / c.folder / "file"), c.writable);
}

INSTANTIATE_TEST_SUITE_P(FileLayer, FencedFolders, testing::ValuesIn(fencedFolders),
                         caseName<FencedFolder>);

// A fence keeps its answers: asked of every folder in turn, twice, it answers each as a fence of
// its own does.
TEST(FileLayer, AFenceKeepsEachFoldersOwnAnswer)
{
    ScratchFolder root;
    for (const char* made : {"game/sub", "store", "outside", "game-other"})
        fs::create_directories(root / made);
    Fence fence(root / "game", root / "store");
    fence.keepAnswers(true);
    // Both rounds go through the whole table, so an answer kept for one folder must never be given
    // for another.
    for (int round = 0; round < 2; ++round) {
        for (const FencedFolder& c : fencedFolders) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(fence.mayReadIn(root / c.folder), c.readable);
            EXPECT_EQ(fence.mayRead(root / c.folder / "file"), c.readable);
            EXPECT_EQ(fence.mayChange(root / c.folder / "file"), c.writable);
        }
    }
}

TEST(FileLayer, AConfinedFileSystemWritesNothingOutsideTheGameFolder)
{
    ScratchFolder root;
    root.write("game/eaw.ini", "game");
    root.write("outside/eaw.ini", "outside");
    RealFileSystem files;
    // After confine, writes and copies are checked against a fence of these two folders.
    files.confine(root / "game", root / "store");

    // The ".." leads out of the game folder, so the path is refused although its text begins
    // inside it.
    EXPECT_THROW(files.writeFile(root / "game/../outside/eaw.ini", "changed"), FileError);
    // The source lies inside the fence; only the destination outside makes the copy fail.
    EXPECT_THROW(files.copyFile(root / "game/eaw.ini", root / "outside/copy.ini"), FileError);
    files.writeFile(root / "game/eaw.ini", "changed");

    EXPECT_EQ(root.read("outside/eaw.ini"), "outside");
    EXPECT_EQ(root.read("game/eaw.ini"), "changed");
    // The refused copy left no copy.ini beside the untouched file.
    EXPECT_EQ(root.names("outside"), std::vector<std::string>{"eaw.ini"});
}

} // namespace
