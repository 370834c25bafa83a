/*
 * Exercises RealFileSystem on disk: whole-file writes and reads, positioned reads, renames,
 * removals and the kind of each entry. FaultyFileSystem breaks writes or renames partway to show
 * that a failed write or copy changes nothing. A path in another letter case is first resolved
 * with locate, so a copy lands on the file already there. The entry-kind test builds symbolic
 * links and a named pipe with POSIX calls.
 */
#include "core/files/FileSystem.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <optional>
#include <tuple>

namespace fs = std::filesystem;

TEST(FileSystem, CopyOntoANameInAnotherCaseReplacesThatFile)
{
    GameFolder folder;
    folder.write("store/PNAMES.STR", "new");
    folder.write("game/pnames.str", "old");
    RealFileSystem files;

    // locate finds "game/pnames.str" for the upper-case name, so the copy replaces it instead of
    // adding a second file that differs only in case.
    files.copyFile(folder / "store/PNAMES.STR", locate(files, folder / "game", "PNAMES.STR"));

    EXPECT_EQ(folder.read("game/pnames.str"), "new");
    // One entry means neither an upper-case twin nor any leftover file was added.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "game"), fs::directory_iterator()), 1);
}

TEST(FileSystem, WritesWholeFilesAndReadsAtPositions)
{
    GameFolder folder;
    RealFileSystem files;
    // The length is given because the text starts with a NUL, which would otherwise end the string
    // at once.
    files.writeFile(folder / "new.bin", std::string("\0abc", 4));
    EXPECT_EQ(files.readFile(folder / "new.bin"), std::string("\0abc", 4));
    // Asking for 10 bytes from offset 2 of a 4-byte file yields just the 2 that remain.
    EXPECT_EQ(files.readAt(folder / "new.bin", 2, 10), "bc");
    EXPECT_EQ(files.fileSize(folder / "new.bin"), 4u);
    files.writeFile(folder / "new.bin", "z");
    EXPECT_EQ(folder.read("new.bin"), "z");
    EXPECT_THROW(files.readFile(folder / "missing"), FileError);
}

TEST(FileSystem, AFailedWriteOrCopyLeavesTheOriginalWholeAndNoTemporaryFile)
{
    struct Case {
        const char* name;
        bool halfway;
        bool renames;
        bool copy;
    };
    // halfway stops the data write midway; renames makes every rename fail, and copy picks
    // copyFile instead of writeFile.
    const Case cases[] = {
        {"write stopping halfway", true, false, false},
        {"write failing at the rename", false, true, false},
        {"copy failing at the rename", false, true, true},
    };
    for (const Case& c : cases) {
        GameFolder folder;
        folder.write("eaw.ini", "StartOnGround=1\r\nNoAI=1\r\n");
        folder.write("source.ini", "replacement");
        FaultyFileSystem files;
        files.breakWritesHalfway(c.halfway);
        files.breakRenames(c.renames);
        const auto before = folder.snapshot();

        if (c.copy)
            EXPECT_THROW(files.copyFile(folder / "source.ini", folder / "eaw.ini"), FileError) << c.name;
        else
            EXPECT_THROW(files.writeFile(folder / "eaw.ini", "StartOnGround=0\r\n"), FileError) << c.name;

        // An unchanged snapshot shows the original kept whole and nothing left beside it.
        EXPECT_EQ(folder.snapshot(), before) << c.name;
    }
}

TEST(FileSystem, RefusesToRenameAFolderOntoAnExistingName)
{
    GameFolder folder;
    folder.write("Music/a.wav", "a");
    folder.write("Swing/b.wav", "b");
    RealFileSystem files;

    // Renaming onto an existing folder, renaming a missing folder and removing a missing file are
    // each refused; a rename onto a free name then carries the folder's contents with it.
    EXPECT_THROW(files.renameFolder(folder / "Music", folder / "Swing"), FileError);
    EXPECT_THROW(files.renameFolder(folder / "Missing", folder / "Other"), FileError);
    EXPECT_THROW(files.removeFile(folder / "missing.txt"), FileError);
    files.renameFolder(folder / "Music", folder / "Classic");
    EXPECT_EQ(folder.read("Classic/a.wav"), "a");
}

TEST(FileSystem, ErrorsNameTheFileTheOperationAndTheReason)
{
    GameFolder folder;
    RealFileSystem files;
    try {
        files.readFile(folder / "nothing.txt");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.problem().file, folder / "nothing.txt");
        EXPECT_NE(std::string(error.what()).find("nothing.txt"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos);
    }
}

TEST(FileSystem, NeverWritesAFileTooLargeToReadBack)
{
    GameFolder folder;
    folder.write("eaw.ini", "before");
    RealFileSystem files;
    // One byte more than largestFile is refused with eaw.ini still holding "before".
    EXPECT_THROW(files.writeFile(folder / "eaw.ini", std::string(FileSystem::largestFile + 1, '\n')), FileError);
    EXPECT_EQ(folder.read("eaw.ini"), "before");
}

TEST(FileSystem, AFailedCopyOntoANewNameLeavesNoFile)
{
    GameFolder folder;
    folder.makeFolder("store");
    RealFileSystem files;

    EXPECT_THROW(files.copyFile(folder / "store/missing.txt", folder / "new.txt"), FileError);
    // Not even the destination's name may appear when the source is missing.
    EXPECT_TRUE(folder.snapshot().empty());
}

TEST(FileSystem, ARewrittenFileKeepsItsPermissions)
{
    GameFolder folder;
    folder.write("eaw.exe", "old");
    // Owner all, group read and execute, others none; the rewrite must keep exactly this set.
    const auto executable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    fs::permissions(folder / "eaw.exe", executable);
    RealFileSystem files;

    files.writeFile(folder / "eaw.exe", "patched");

    EXPECT_EQ(fs::status(folder / "eaw.exe").permissions(), executable);
    EXPECT_EQ(folder.read("eaw.exe"), "patched");
}

TEST(FileSystem, ListingAndKindOfTellFilesFoldersLinksAndOthersApart)
{
    GameFolder folder;
    folder.write("files/plain.dat", "x");
    folder.makeFolder("files/folder");
    fs::create_symlink("plain.dat", folder / "files/link-to-file");
    fs::create_directory_symlink("folder", folder / "files/link-to-folder");
    fs::create_symlink("missing", folder / "files/dangling");
    // A named pipe stands for an entry that is neither file, folder nor link.
    ASSERT_EQ(::mkfifo((folder / "files/pipe").c_str(), 0600), 0);
    RealFileSystem files;

    using Kind = FolderEntry::Kind;
    // As listed, as kindOf tells it, which never follows a link, and as targetKindOf tells it,
    // which always does.
    using Told = std::tuple<Kind, bool, std::optional<Kind>, std::optional<Kind>>;
    // Each entry's listed kind, link flag, kindOf and targetKindOf go into one map, so a single
    // comparison reports every mismatch.
    std::map<std::string, Told> listed;
    for (const FolderEntry& entry : files.list(folder / "files")) {
        const fs::path path = folder / "files" / entry.name;
        listed[entry.name] = {entry.kind, entry.link, files.kindOf(path), files.targetKindOf(path)};
    }

    // A listed link carries its target's kind with link set, and Other when the target is missing.
    // kindOf gives Other for every link. targetKindOf gives nullopt for the dangling one.
    EXPECT_EQ(listed, (std::map<std::string, Told>{{"plain.dat", {Kind::File, false, Kind::File, Kind::File}},
                                                   {"folder", {Kind::Folder, false, Kind::Folder, Kind::Folder}},
                                                   {"link-to-file", {Kind::File, true, Kind::Other, Kind::File}},
                                                   {"link-to-folder", {Kind::Folder, true, Kind::Other, Kind::Folder}},
                                                   {"dangling", {Kind::Other, true, Kind::Other, std::nullopt}},
                                                   {"pipe", {Kind::Other, false, Kind::Other, Kind::Other}}}));
    // A missing path has no kind either way.
    EXPECT_EQ(files.kindOf(folder / "files/missing"), std::nullopt);
    EXPECT_EQ(files.targetKindOf(folder / "files/missing"), std::nullopt);
}
