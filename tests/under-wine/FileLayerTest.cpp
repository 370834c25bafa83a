// The file layer on Windows semantics: sharing, exclusive creation, attributes, letter case, long
// paths, listings and links. Where Wine behaves otherwise than Windows, the case says so and is
// skipped under Wine rather than asserting Wine's behaviour as Windows'.
#include "WindowsFolder.h"

#include "core/files/FileSystem.h"
#include "core/files/NativeFile.h"
#include "core/base/Problem.h"
#include "core/base/Utf8Path.h"
#include "core/files/WindowsFile.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Masking both sides with these three marks compares only them, so other bits the system reports
// on its own, such as the archive bit, never decide a case.
constexpr DWORD marks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// A replacing write while another handle holds the file.
struct HeldFile {
    const char* name;
    // The share mode the HeldOpen handle is opened with. 0 lets no other handle open the file at
    // all while it is held.
    DWORD sharing;
    // Whether the write is expected to succeed with the new content; otherwise it must throw and
    // leave the old content whole.
    bool replaced;
    // Why Wine cannot show what Windows does; none where both agree.
    const char* wineDiffers;
};

// Only the last case expects the file replaced. A replacing write renames over the held file, and
// the test expects that to go through only when the holder shares deletion too.
const HeldFile heldFiles[] = {
    {"SharingNothing", 0, false, nullptr},
    {"SharingReadAndWrite", FILE_SHARE_READ | FILE_SHARE_WRITE, false, nullptr},
    {"SharingDeleteToo", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true,
     "Wine 8 refuses to rename over a file that is open, even one shared for deletion"},
};

class HeldFiles : public testing::TestWithParam<HeldFile> {};

// Either outcome must leave eaw.ini as the only entry in the folder, so a temporary file left over
// from a failed replacement fails the case too.
TEST_P(HeldFiles, AreReplacedWholeOrLeftWholeWithNoTemporaryFile)
{
    const HeldFile& c = GetParam();
    // A case is skipped only when it carries a reason, and then only under Wine; on Windows every
    // case runs.
    if (c.wineDiffers && runningUnderWine())
        GTEST_SKIP() << c.wineDiffers;
    ScratchFolder folder;
    folder.write("eaw.ini", "before");
    RealFileSystem files;
    {
        // The handle lives only within this block, so the read and the listing after it see the
        // file released.
        const HeldOpen held(folder / "eaw.ini", c.sharing);
        if (c.replaced) {
            EXPECT_NO_THROW(files.writeFile(folder / "eaw.ini", "after"));
        } else {
            // A refused write must throw FileError naming eaw.ini itself. A problem that names the
            // temporary file written first fails the check in the catch.
            try {
                files.writeFile(folder / "eaw.ini", "after");
                ADD_FAILURE() << "written while held";
            } catch (const FileError& error) {
                EXPECT_EQ(error.problem().file, folder / "eaw.ini") << "the temporary file was named";
            }
        }
    }
    // Whole or untouched: a refused write must leave "before", never a partial "after".
    EXPECT_EQ(folder.read("eaw.ini"), c.replaced ? "after" : "before");
    EXPECT_EQ(folder.names(""), std::vector<std::string>{"eaw.ini"});
}

INSTANTIATE_TEST_SUITE_P(Windows, HeldFiles, testing::ValuesIn(heldFiles), caseName<HeldFile>);

// A new file (a temporary one above all) is made only where nothing has its name.
struct TakenName {
    const char* name;
    // A UTF-8 name planted before the creation; it is converted with pathFromUtf8, like the
    // created name.
    const char* planted;
    // The attributes set on the planted file. FILE_ATTRIBUTE_DIRECTORY instead makes the test
    // plant a folder under the name.
    DWORD attributes;
    // The name OutputFile is asked to create. It matches the planted name exactly or differs only
    // in letter case.
    const char* created;
};

// Each case plants something under the created name: the same name, the name in other case
// (non-ASCII letters included), a read-only or hidden file, or a folder. Every creation must
// throw.
const TakenName takenNames[] = {
    {"TheSameName", "eaw.tmp", FILE_ATTRIBUTE_NORMAL, "eaw.tmp"},
    {"TheNameInOtherCase", "EAW.TMP", FILE_ATTRIBUTE_NORMAL, "eaw.tmp"},
    {"ANonAsciiNameInOtherCase", "\xC3\x84rger.tmp", FILE_ATTRIBUTE_NORMAL, "\xC3\xA4rger.tmp"},
    {"AReadOnlyFile", "eaw.tmp", FILE_ATTRIBUTE_READONLY, "eaw.tmp"},
    {"AHiddenFile", "eaw.tmp", FILE_ATTRIBUTE_HIDDEN, "eaw.tmp"},
    {"AFolder", "eaw.tmp", FILE_ATTRIBUTE_DIRECTORY, "eaw.tmp"},
};

class TakenNames : public testing::TestWithParam<TakenName> {};

TEST_P(TakenNames, AreNeverCreatedOver)
{
    const TakenName& c = GetParam();
    ScratchFolder folder;
    const fs::path planted = folder / pathFromUtf8(c.planted);
    // A folder cannot be made by setting attributes on a file, so the directory case creates it
    // and sets no attributes.
    if (c.attributes == FILE_ATTRIBUTE_DIRECTORY) {
        fs::create_directory(planted);
    } else {
        folder.write(pathFromUtf8(c.planted), "planted");
        setAttributes(planted, c.attributes);
    }
    // Taken before the attempt and compared after it, to show that the refused creation added,
    // removed or changed nothing the snapshot records.
    const auto before = folder.snapshot();

    // Constructing the OutputFile is the whole attempt. It must throw FileError because the name
    // is already taken.
    EXPECT_THROW(OutputFile(folder / pathFromUtf8(c.created), fs::perms::owner_all), FileError);

    EXPECT_EQ(folder.snapshot(), before);
    // The planted marks must be unchanged. For AFolder, FILE_ATTRIBUTE_DIRECTORY lies outside
    // marks, so both sides are 0.
    EXPECT_EQ(attributesOf(planted) & marks, c.attributes & marks);
}

INSTANTIATE_TEST_SUITE_P(Windows, TakenNames, testing::ValuesIn(takenNames), caseName<TakenName>);

// The read-only, hidden and system marks of a file survive its rewriting and copying, as its
// permissions and leading dot do on Linux; a marked file is removed as any other.
struct MarkedFile {
    const char* name;
    // The attributes set before the operation. FILE_ATTRIBUTE_NORMAL is the case with no marks at
    // all.
    DWORD attributes;
};

const MarkedFile markedFiles[] = {
    {"Unmarked", FILE_ATTRIBUTE_NORMAL},
    {"ReadOnly", FILE_ATTRIBUTE_READONLY},
    {"Hidden", FILE_ATTRIBUTE_HIDDEN},
    {"HiddenAndReadOnly", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
    {"HiddenSystemFile", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
};

class MarkedFiles : public testing::TestWithParam<MarkedFile> {};

// A rewrite of a marked file, read-only included, must succeed. It must keep the file's marks and
// leave no temporary file beside it.
TEST_P(MarkedFiles, KeepTheirMarksWhenRewritten)
{
    const MarkedFile& c = GetParam();
    ScratchFolder folder;
    folder.write("eaw.exe", "old");
    setAttributes(folder / "eaw.exe", c.attributes);
    RealFileSystem files;

    files.writeFile(folder / "eaw.exe", "patched");

    EXPECT_EQ(folder.read("eaw.exe"), "patched");
    // HiddenAndReadOnly, for example, must read back both of its marks and no system mark.
    EXPECT_EQ(attributesOf(folder / "eaw.exe") & marks, c.attributes & marks);
    EXPECT_EQ(folder.names(""), std::vector<std::string>{"eaw.exe"});
}

TEST_P(MarkedFiles, AreRemovedAsAnyOther)
{
    // Wine removes a read-only file where Windows refuses: under Wine this shows no more than that
    // nothing else is in the way.
    ScratchFolder folder;
    folder.write("copied.txt", "x");
    setAttributes(folder / "copied.txt", GetParam().attributes);
    RealFileSystem files;

    // For every combination, read-only included, the test expects removeFile to leave the folder
    // empty.
    files.removeFile(folder / "copied.txt");

    EXPECT_EQ(folder.names(""), std::vector<std::string>{});
}

TEST_P(MarkedFiles, GiveTheirReadOnlyMarkToACopy)
{
    const MarkedFile& c = GetParam();
    ScratchFolder folder;
    folder.write("store/pnames.str", "names");
    folder.write("game/pnames.str", "old");
    setAttributes(folder / "store/pnames.str", c.attributes);
    RealFileSystem files;

    // One copy goes over an existing target and one makes a new file, so the read-only mark is
    // checked in both situations.
    files.copyFile(folder / "store/pnames.str", folder / "game/pnames.str");
    files.copyFile(folder / "store/pnames.str", folder / "game/new.str");

    EXPECT_EQ(folder.read("game/pnames.str"), "names");
    // The copies are compared only on the read-only mark; their hidden and system marks are not
    // checked here.
    for (const char* copy : {"game/pnames.str", "game/new.str"})
        EXPECT_EQ(attributesOf(folder / copy) & FILE_ATTRIBUTE_READONLY, c.attributes & FILE_ATTRIBUTE_READONLY) << copy;
}

INSTANTIATE_TEST_SUITE_P(Windows, MarkedFiles, testing::ValuesIn(markedFiles), caseName<MarkedFile>);

// Windows compares names without regard to case: a name written in another case is the same file.
struct OtherCase {
    const char* name;
    // The name the file is first written under.
    const char* existing;
    // The same name in another letter case. The file is then written or copied to through this
    // name.
    const char* written;
    // True copies store/source onto the other-case name instead of writing text to it.
    bool copy;
};

const OtherCase otherCases[] = {
    {"WriteInCapitals", "eaw.ini", "EAW.INI", false},
    {"WriteInSmallLetters", "PNAMES.STR", "pnames.str", false},
    {"CopyInOtherCase", "PNAMES.STR", "Pnames.Str", true},
    {"NonAsciiLetters", "\xC3\x84rger.txt", "\xC3\xA4rger.txt", false},
};

class OtherCases : public testing::TestWithParam<OtherCase> {};

TEST_P(OtherCases, AreOneFileNeverTwo)
{
    const OtherCase& c = GetParam();
    ScratchFolder folder;
    folder.write(pathFromUtf8(c.existing), "old");
    folder.write("store/source", "new");
    const fs::path written = folder / pathFromUtf8(c.written);
    RealFileSystem files;

    // Before anything is written, kindOf already finds the existing file through the other-case
    // name.
    EXPECT_EQ(files.kindOf(written), FolderEntry::Kind::File);
    if (c.copy)
        files.copyFile(folder / "store/source", written);
    else
        files.writeFile(written, "new");

    // Reading by the original name must give the new content, which shows the write reached the
    // same file.
    EXPECT_EQ(files.readFile(folder / pathFromUtf8(c.existing)), "new");
    // Two entries are expected: the file and the store folder. A second file under the other-case
    // name would make three.
    EXPECT_EQ(folder.names("").size(), 2u) << "the file and the store";
}

INSTANTIATE_TEST_SUITE_P(Windows, OtherCases, testing::ValuesIn(otherCases), caseName<OtherCase>);

TEST(Windows, AGameFolderNamedInOtherCaseIsTheSameFence)
{
    ScratchFolder root;
    fs::create_directories(root / "Game/Sub");
    // Both arguments name the same folder. The checks show only that paths under it, spelled in
    // any letter case, may change.
    Fence fence(root / "Game", root / "Game");

    EXPECT_TRUE(fence.mayChange(root / "GAME/sub/file"));
    EXPECT_TRUE(fence.mayChange(root / "game/new/file"));
    // Once resolved, the .. climbs out of Game, so this path is refused even though it starts with
    // the folder's name in other case.
    EXPECT_FALSE(fence.mayChange(root / "GAME/../file"));
}

// Paths as the Windows API takes them at any length.
struct LongPathCase {
    const char* name;
    const wchar_t* given;
    const wchar_t* taken;
};

// Drive paths gain the prefix, with slashes turned into backslashes and . and .. resolved, because
// the API processes nothing after the prefix. A share becomes \\?\UNC\. An already prefixed path
// is returned as it is, .. included. A device name such as NUL stays a plain file name.
const LongPathCase longPathCases[] = {
    {"ADrivePath", L"C:\\Games\\EAW\\eaw.ini", L"\\\\?\\C:\\Games\\EAW\\eaw.ini"},
    {"ForwardSlashes", L"C:/Games/EAW/eaw.ini", L"\\\\?\\C:\\Games\\EAW\\eaw.ini"},
    {"DotsResolved", L"C:\\Games\\.\\Old\\..\\EAW\\eaw.ini", L"\\\\?\\C:\\Games\\EAW\\eaw.ini"},
    {"AShare", L"\\\\server\\games\\EAW", L"\\\\?\\UNC\\server\\games\\EAW"},
    {"AlreadyMarked", L"\\\\?\\C:\\Games\\..\\EAW", L"\\\\?\\C:\\Games\\..\\EAW"},
    {"ADeviceNameAsAFile", L"C:\\Games\\NUL", L"\\\\?\\C:\\Games\\NUL"},
};

class LongPaths : public testing::TestWithParam<LongPathCase> {};

TEST_P(LongPaths, AreMarkedForTheApi)
{
    EXPECT_EQ(longPath(GetParam().given), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Windows, LongPaths, testing::ValuesIn(longPathCases), caseName<LongPathCase>);

// Every operation of the file layer on a path far longer than MAX_PATH (260). Wine has no such
// limit, so there this shows only that the marked paths work; Windows without the mark refuses.
struct DeepOperation {
    const char* name;
    // The operation under test, given the file layer and the deep folder.
    std::function<void(RealFileSystem&, const fs::path&)> run;
    // Each file left in the deep folder, mapped to its content. A removed file is absent from the
    // map.
    std::map<std::string, std::string> after;
};

// Every case starts from eaw.ini holding "old" and pnames.str holding "names". Append adds "+" to
// give "old+", and Copy adds copy.str beside both files.
const DeepOperation deepOperations[] = {
    {"Write", [](RealFileSystem& files, const fs::path& deep) { files.writeFile(deep / "eaw.ini", "new"); },
     {{"eaw.ini", "new"}, {"pnames.str", "names"}}},
    {"Append", [](RealFileSystem& files, const fs::path& deep) { files.appendToFile(deep / "eaw.ini", "+"); },
     {{"eaw.ini", "old+"}, {"pnames.str", "names"}}},
    {"Copy", [](RealFileSystem& files, const fs::path& deep) { files.copyFile(deep / "pnames.str", deep / "copy.str"); },
     {{"copy.str", "names"}, {"eaw.ini", "old"}, {"pnames.str", "names"}}},
    {"Remove", [](RealFileSystem& files, const fs::path& deep) { files.removeFile(deep / "eaw.ini"); },
     {{"pnames.str", "names"}}},
    {"ReadAndList",
     [](RealFileSystem& files, const fs::path& deep) {
         EXPECT_EQ(files.readFile(deep / "eaw.ini"), "old");
         // From "names", offset 1 with length 3 gives "ame".
         EXPECT_EQ(files.readAt(deep / "pnames.str", 1, 3), "ame");
         // "names" is 5 bytes.
         EXPECT_EQ(files.fileSize(deep / "pnames.str"), 5u);
         EXPECT_EQ(files.list(deep).size(), 2u);
         EXPECT_EQ(files.kindOf(deep / "eaw.ini"), FolderEntry::Kind::File);
         // The deep folder itself is reported as a folder.
         EXPECT_EQ(files.targetKindOf(deep), FolderEntry::Kind::Folder);
     },
     {{"eaw.ini", "old"}, {"pnames.str", "names"}}},
};

class DeepOperations : public testing::TestWithParam<DeepOperation> {};

TEST_P(DeepOperations, WorkBeyondMaxPath)
{
    ScratchFolder folder;
    fs::path deep = folder.path();
    // Each level adds 31 letters and a separator, so twelve levels add 12 × 32 = 384 characters,
    // past 260 whatever the scratch folder's own length.
    for (int level = 0; level < 12; ++level) {
        deep /= "a-folder-name-of-thirty-letters";
        // Every level is made with the long-path mark, since a plain path stops working on Windows
        // once it passes MAX_PATH. The assertion stops the case at the first level that fails.
        ASSERT_TRUE(CreateDirectoryW(longPath(deep).c_str(), nullptr)) << level;
    }
    // Guards that the path really passes MAX_PATH, so the case cannot pass vacuously.
    ASSERT_GT(deep.wstring().size(), std::size_t(MAX_PATH));
    RealFileSystem files;
    // The starting files are written through the file layer, so the setup itself already depends
    // on long paths working.
    files.writeFile(deep / "eaw.ini", "old");
    files.writeFile(deep / "pnames.str", "names");

    GetParam().run(files, deep);

    // Every listed file is read back, so an extra entry, such as a leftover temporary file, or a
    // missing one fails the map comparison.
    std::map<std::string, std::string> after;
    for (const FolderEntry& entry : files.list(deep))
        after[entry.name] = files.readFile(deep / entry.name);
    EXPECT_EQ(after, GetParam().after);
    // kindOf gives no value for a missing name, so only the files this case left behind are
    // removed.
    for (const char* name : {"eaw.ini", "pnames.str", "copy.str"})
        if (files.kindOf(deep / name))
            files.removeFile(deep / name);
    // Folders are removed from the deepest level up, since RemoveDirectoryW removes only empty
    // folders. The loop stops at the scratch folder itself.
    for (; deep != folder.path(); deep = deep.parent_path())
        RemoveDirectoryW(longPath(deep).c_str());
}

INSTANTIATE_TEST_SUITE_P(Windows, DeepOperations, testing::ValuesIn(deepOperations), caseName<DeepOperation>);

TEST(Windows, ListingsTellKindsAndHiddenAndSystemMarks)
{
    ScratchFolder folder;
    folder.write("plain.dat", "x");
    folder.write("hidden.dat", "x");
    folder.write("system.dat", "x");
    folder.write("readonly.dat", "x");
    fs::create_directories(folder / "folder");
    fs::create_directories(folder / "hidden folder");
    setAttributes(folder / "hidden.dat", FILE_ATTRIBUTE_HIDDEN);
    setAttributes(folder / "system.dat", FILE_ATTRIBUTE_SYSTEM);
    setAttributes(folder / "readonly.dat", FILE_ATTRIBUTE_READONLY);
    setAttributes(folder / "hidden folder", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    RealFileSystem files;

    using Kind = FolderEntry::Kind;
    // Maps each name to its kind, link flag and hidden flag. One comparison then checks all three
    // flags of every entry and that nothing else is listed.
    std::map<std::string, std::tuple<Kind, bool, bool>> listed;
    for (const FolderEntry& entry : files.list(folder.path()))
        listed[entry.name] = {entry.kind, entry.link, entry.hidden};

    // The system mark counts as hidden in a listing, while read-only does not.
    EXPECT_EQ(listed, (std::map<std::string, std::tuple<Kind, bool, bool>>{
                          {"plain.dat", {Kind::File, false, false}},
                          {"hidden.dat", {Kind::File, false, true}},
                          {"system.dat", {Kind::File, false, true}},
                          {"readonly.dat", {Kind::File, false, false}},
                          {"folder", {Kind::Folder, false, false}},
                          {"hidden folder", {Kind::Folder, false, true}}}));
    // A missing path gives no kind rather than an error, but listing it throws.
    EXPECT_EQ(files.kindOf(folder / "missing"), std::nullopt);
    EXPECT_EQ(files.targetKindOf(folder / "missing"), std::nullopt);
    EXPECT_THROW(files.list(folder / "missing"), FileError);
}

// Links and junctions planted in the game folder, leading out of it or staying in. A write onto a
// file link replaces the link itself, never what it leads to.
struct PlantedLink {
    const char* name;
    // Makes the link from the game folder and the outside folder. It returns false where the
    // system would not make the link.
    std::function<bool(const fs::path& game, const fs::path& outside)> plant;
    const char* reached; // the file reached through the link, relative to the game folder
    // Whether reading the reached file through the layer must throw FileError.
    bool readRefused;
    // Whether writing the reached file must throw. Where it does not, the write must still never
    // reach the outside file.
    bool writeRefused;
};

// Three links lead out: a junction, a folder link and a file link. One junction leads to Common
// inside the game folder. The file link refuses reads but not writes, because a write replaces the
// link itself.
const PlantedLink plantedLinks[] = {
    {"AJunctionOut", [](const fs::path& game, const fs::path& out) { return plantJunction(game / "Escape", out); },
     "Escape/secret.txt", true, true},
    {"AFolderLinkOut",
     [](const fs::path& game, const fs::path& out) { return plantSymbolicLink(game / "Escape", out, true); },
     "Escape/secret.txt", true, true},
    {"AFileLinkOut",
     [](const fs::path& game, const fs::path& out) {
         return plantSymbolicLink(game / "leak.txt", out / "secret.txt", false);
     },
     "leak.txt", true, false},
    {"AJunctionWithin",
     [](const fs::path& game, const fs::path&) { return plantJunction(game / "Inner", game / "Common"); },
     "Inner/secret.txt", false, false},
};

class PlantedLinks : public testing::TestWithParam<PlantedLink> {};

TEST_P(PlantedLinks, AreFollowedOnlyWithinTheGameFolder)
{
    const PlantedLink& c = GetParam();
    ScratchFolder root;
    root.write("outside/secret.txt", "OUTSIDE");
    root.write("game/Common/secret.txt", "inside");
    if (!c.plant(root / "game", root / "outside"))
        GTEST_SKIP() << (runningUnderWine() ? "Wine 8 makes neither junctions nor symbolic links (it answers yes to "
                                              "CreateSymbolicLinkW but makes none): this case runs on Windows"
                                            : "this Windows lets no one but an administrator or developer make links");
    RealFileSystem files;
    files.confine(root / "game", root / "game/Scenario");
    const fs::path reached = root / "game" / c.reached;
    // The first component of reached is the link itself: Escape, leak.txt or Inner.
    const fs::path link = root / "game" / *fs::path(c.reached).begin();
    // kindOf describes the link rather than its target, so every planted link counts as Other, not
    // File or Folder.
    EXPECT_EQ(files.kindOf(link), FolderEntry::Kind::Other);

    if (c.readRefused)
        EXPECT_THROW(files.readFile(reached), FileError);
    else
        EXPECT_EQ(files.readFile(reached), "inside");
    if (c.writeRefused)
        EXPECT_THROW(files.writeFile(reached, "changed"), FileError);
    else
        files.writeFile(reached, "changed");

    // Whatever was refused or written, the outside file keeps its content and nothing new appears
    // beside it.
    EXPECT_EQ(root.read("outside/secret.txt"), "OUTSIDE");
    EXPECT_EQ(root.names("outside"), std::vector<std::string>{"secret.txt"});
}

INSTANTIATE_TEST_SUITE_P(Windows, PlantedLinks, testing::ValuesIn(plantedLinks), caseName<PlantedLink>);

} // namespace
