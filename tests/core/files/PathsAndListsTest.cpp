/*
 * Covers the naming helpers around the file layer. These are wildcard pattern lists, sorted
 * listings of files and subfolders, and locate's case-blind path resolution, which must agree with
 * FolderCache. Also covered are game-folder checks, tests on relative texts, and conversion
 * between path parts and UTF-8 text. The rest are line splitting, case folding, escaping for
 * display and the round trip of program arguments. FaultyFileSystem counts which folders locate
 * lists.
 */
#include "core/files/FileList.h"
#include "core/files/FileSystem.h"
#include "core/files/FolderCache.h"
#include "core/files/FolderList.h"
#include "core/files/Locate.h"
#include "core/base/GamePath.h"
#include "core/base/Problem.h"
#include "core/host/ProgramArguments.h"
#include "core/base/TextLines.h"
#include "core/base/Wildcard.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Wildcard, MatchesPatternListsWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* patterns;
        bool matches;
    };
    // Patterns are split at ';' and each must match the whole name. '?' stands for exactly one
    // character and '*' for any run. An empty list matches every name. Case is ignored beyond
    // ASCII too, as the "ÄBC.txt" row shows.
    const Case cases[] = {
        {"MISSION.DAT", "*.dat", true},
        {"mission.dat", "*.DAT", true},
        {"mission.dat.bak", "*.dat", false},
        {"planepic", "mypic;planepic;skinpic", true},
        {"planepic.bmp", "mypic;planepic;skinpic", false},
        {"3Channel.txt", "3*;4*", true},
        {"41Bulge.txt", "3*;4*", true},
        {"notes.doc", "3*;4*", false},
        {"a1.txt", "a?.txt", true},
        {"a12.txt", "a?.txt", false},
        {"a.txt", "a?.txt", false},
        {"anything", "", true},
        {"x.hm", "*.bgm;*.hm", true},
        {"x.h", "*.bgm;*.hm", false},
        {"Loaded.txt", "Loaded.txt", true},
        {"Loaded.txt.old", "Loaded.txt", false},
        {"ab", "*a*b*", true},
        {"ÄBC.txt", "äbc.TXT", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardPatterns(c.patterns).matches(c.name), c.matches) << c.name << " ~ " << c.patterns;
}

TEST(FileList, ListsMatchingPlainFilesInNameOrderWithoutHiddenOnes)
{
    GameFolder folder;
    for (const char* name : {"b.txt", "A.TXT", "c.dat", ".hidden.txt", "a2.txt"})
        folder.write(name, "x");
    folder.makeFolder("folder.txt");

    RealFileSystem files;
    FileList list(files, "*.txt");
    list.setPath(folder.path());
    // ".hidden.txt" starts with a dot and "folder.txt" is a folder, so neither is listed; an index
    // out of range gives an empty name.
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"A.TXT", "a2.txt", "b.txt"}));
    EXPECT_EQ(list.entry(3), "");
    EXPECT_EQ(list.entry(-1), "");

    list.setPattern("*.dat;*.TXT");
    // "*.dat;*.TXT" matches c.dat and the three text files, the pattern's upper case
    // notwithstanding.
    EXPECT_EQ(list.count(), 4);

    folder.write("d.txt", "x");
    list.setPattern("*.txt");
    // refresh lists the folder again, picking up d.txt for a count of 4 under "*.txt".
    list.refresh();
    EXPECT_EQ(list.count(), 4);

    EXPECT_THROW(list.setPath(folder / "missing"), FileError);
    // A failed setPath leaves the list empty, not holding the old entries.
    EXPECT_EQ(list.count(), 0);
}

TEST(FolderList, ListsImmediateSubfoldersAsFullPathsInNameOrder)
{
    GameFolder folder;
    folder.makeFolder("431101/inner");
    folder.makeFolder("430000");
    // The file named "430211" and the nested "inner" stay out: only folders directly in the path
    // count.
    folder.write("430211", "a file, not a folder");

    RealFileSystem files;
    FolderList list(files);
    list.setPath(folder.path());
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.entry(0), folder / "430000");
    EXPECT_EQ(list.entry(1), folder / "431101");
    EXPECT_EQ(list.entry(2), fs::path());
}

namespace {

// Resolved on the disk through `files` at each call and through listings made once, which must agree.
fs::path located(FileSystem& files, const fs::path& base, std::string_view relative)
{
    // files resolves by listing the disk at each step, while cached lists each folder once through
    // its own RealFileSystem; any disagreement fails the test.
    RealFileSystem listed;
    FolderCache cached(listed);
    const fs::path onDisk = locate(files, base, relative);
    EXPECT_EQ(locate(cached, base, relative), onDisk) << relative;
    return onDisk;
}

} // namespace

TEST(Locate, ResolvesEveryComponentWithoutRegardToCase)
{
    GameFolder folder;
    folder.write("Planes/spit/PnAmEs.StR", "x");
    RealFileSystem files;

    // Separators may be '\' or '/', repeated, leading or trailing. An existing part takes its
    // on-disk spelling, and each missing part keeps the spelling given, as "Missing/Deeper/x.txt"
    // shows.
    EXPECT_EQ(located(files, folder.path(), "planes\\Spit\\pnames.str"), folder / "Planes/spit/PnAmEs.StR");
    EXPECT_EQ(located(files, folder.path(), "PLANES/SPIT"), folder / "Planes/spit");
    EXPECT_EQ(located(files, folder.path(), "planes\\new.txt"), folder / "Planes/new.txt");
    EXPECT_EQ(located(files, folder.path(), "Missing\\Deeper\\x.txt"), folder / "Missing/Deeper/x.txt");
    EXPECT_EQ(located(files, folder.path(), ""), folder.path());
    EXPECT_EQ(located(files, folder.path(), "\\planes\\\\spit\\"), folder / "Planes/spit");

    // Several in other letter cases: a folder first, then by name, whatever the listing's order.
    for (const char* name : {"DATERELATEd", "dATErelated", "DaTeReLaTeD"})
        folder.write(name, "a file, not a folder");
    folder.makeFolder("DATERELATED");
    folder.makeFolder("DateRELATED");
    // Three files and two folders match "DateRelated". The folders win, and of them "DATERELATED",
    // which sorts before "DateRELATED" in byte order.
    EXPECT_EQ(located(files, folder.path(), "DateRelated"), folder / "DATERELATED");
}

TEST(Locate, ListsNoFolderPastALinkLeadingOutOfTheBaseNorForANameAsWritten)
{
    GameFolder outside;
    outside.write("LOADED.TXT", "x");
    GameFolder folder;
    folder.write("Inside/NAMES.TXT", "x");
    folder.write("Planes/spit/PnAmEs.StR", "x");
    fs::create_directory_symlink(outside.path(), folder / "Out");
    fs::create_directory_symlink(folder / "Inside", folder / "Near");

    struct Case {
        const char* relative;
        fs::path found;
        std::vector<fs::path> unlisted;
    };
    // "out" resolves through the base's listing to the link "Out", but its target outside is never
    // listed, so "Loaded.txt" keeps the spelling written. "near" leads back inside and is followed
    // to "NAMES.TXT". A path already spelled as on disk needs no listing at all.
    const Case cases[] = {
        {"out\\Loaded.txt", folder / "Out/Loaded.txt", {folder / "Out"}},
        {"near\\names.txt", folder / "Near/NAMES.TXT", {}},
        {"Planes\\spit\\PnAmEs.StR", folder / "Planes/spit/PnAmEs.StR",
         {folder.path(), folder / "Planes", folder / "Planes/spit"}},
    };
    for (const Case& c : cases) {
        FaultyFileSystem files;
        EXPECT_EQ(located(files, folder.path(), c.relative), c.found);
        for (const fs::path& unlisted : c.unlisted)
            EXPECT_EQ(files.listings(unlisted), 0) << c.relative << " listed " << unlisted;
    }
}

TEST(Locate, SaysWhyAFolderIsNoGameFolder)
{
    GameFolder place;
    place.write("game/EAW.EXE", "MZ");
    place.write("home/notes.txt", "mine");
    place.write("a file", "mine");
    fs::create_directory_symlink(place / "gone", place / "link to nothing");
    // eaw.exe is found in any letter case, as "EAW.EXE" shows; a link to nothing counts as not a
    // folder.
    const struct {
        const char* folder;
        const char* why; // none for a game folder
    } cases[] = {
        {"game", nullptr},
        {"home", "is not a game folder: it holds no eaw.exe."},
        {"missing", "does not exist."},
        {"a file", "is not a folder."},
        {"link to nothing", "is not a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        RealFileSystem files;
        const fs::path folder = place / c.folder;
        EXPECT_EQ(isGameFolder(files, folder), !c.why);
        if (c.why) {
            // The reason is the folder's quoted path, a blank and the case's text.
            EXPECT_EQ(whyNotAGameFolder(files, folder), "\"" + folder.string() + "\" " + c.why);
        }
    }
}

TEST(Locate, TellsWhichRelativeTextsStayInside)
{
    // A ".." part that climbs above the start, or a drive prefix, fails; "..x" and "y.." are
    // ordinary names.
    EXPECT_TRUE(staysInside("Maps\\Winter"));
    EXPECT_TRUE(staysInside(""));
    EXPECT_TRUE(staysInside("..x\\y.."));
    EXPECT_FALSE(staysInside("..\\outside"));
    EXPECT_FALSE(staysInside("Maps\\..\\..\\outside"));
    EXPECT_FALSE(staysInside("C:\\Windows"));

    // A plain name is one non-empty part: no separator of either kind, not "..", and no drive
    // prefix.
    EXPECT_TRUE(isPlainName("Swing"));
    EXPECT_FALSE(isPlainName(""));
    EXPECT_FALSE(isPlainName(".."));
    EXPECT_FALSE(isPlainName("a\\b"));
    EXPECT_FALSE(isPlainName("a/b"));
    EXPECT_FALSE(isPlainName("D:music"));
}

TEST(Names, BelowAFolderAreTakenFromTheTextsAsFromTheParts)
{
    // "/gx/a" is not below "/g" although its text begins with it. A repeated separator collapses,
    // a trailing one stays, and the folder itself has no name below it. The lone E9 byte passes
    // through unchanged.
    const struct {
        const char* path;
        const char* folder;
        std::optional<std::string> name;
    } cases[] = {
        {"/g/a.txt", "/g", "a.txt"},
        {"/g/Set00/a.txt", "/g", "Set00/a.txt"},
        {"/g/caf\xE9.txt", "/g", "caf\xE9.txt"},
        {"/g/a//b", "/g", "a/b"},
        {"/g/a/", "/g", "a/"},
        {"/g", "/g", std::nullopt},
        {"/g/", "/g", std::nullopt},
        {"/gx/a", "/g", std::nullopt},
        {"/h/a", "/g", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(utf8NameBelow(c.path, c.folder), c.name);
    }
}

TEST(Names, OfListedEntriesAreTheTextsOfTheirJoinedPaths)
{
    const struct {
        const char* folder;
        const char* name;
    } cases[] = {{"/g", "a.txt"}, {"/g/", "a.txt"}, {"/", "a.txt"}, {"", "a.txt"}, {"g/Set00", "caf\xE9.dat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " and " + c.name);
        // entryText must give exactly the native text of folder / name for folders with and
        // without a trailing separator, the root, an empty folder, and a name holding a byte that
        // is not UTF-8 on its own.
        EXPECT_EQ(entryText(c.folder, c.name), (fs::path(c.folder) / pathFromUtf8(c.name)).native());
    }
}

TEST(TextLines, SplitsCrLfLfAndCrAndKeepsAnUnendedLastLine)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // CR LF, LF and a lone CR each end a line. "\n\r" is two endings with an empty line between
    // them, and a final ending adds no empty line.
    const Case cases[] = {
        {"", {}},
        {"\r\n\r\n", {"", ""}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\n\r\nthree", {"one", "", "three"}},
        {"cr\rends\r\n", {"cr", "ends"}},
        {"lf\n\rcr\r", {"lf", "", "cr"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
    // The second argument stops splitting after that many lines.
    EXPECT_EQ(splitLines("one\r\ntwo\nthree", 2), std::vector<std::string>({"one", "two"}));
    // joinLinesCrLf ends every line, the last one too, with CR LF.
    EXPECT_EQ(joinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLinesCrLf({}), "");
}

TEST(Names, FoldAndUpperCaseAsciiNonAsciiAndInvalidNamesAlike)
{
    struct Case {
        std::string name;
        std::string folded;
        std::string upper;
    };
    // The 0xFF byte is not valid UTF-8; it stays as it is while the ASCII letters around it are
    // still lowered or raised.
    const Case cases[] = {
        {"COMMON000.DAT", "common000.dat", "COMMON000.DAT"},
        {"Planes_Spit-1~.ter", "planes_spit-1~.ter", "PLANES_SPIT-1~.TER"},
        {"", "", ""},
        {"Äbc.TXT", "äbc.txt", "ÄBC.TXT"},
        {std::string("A\xff" "b", 3), std::string("a\xff" "b", 3), std::string("A\xff" "B", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foldedName(c.name), c.folded) << c.name;
        EXPECT_EQ(upperCased(c.name), c.upper) << c.name;
    }
    EXPECT_TRUE(sameNameIgnoringCase("pnames.str", "PNAMES.STR"));
    EXPECT_TRUE(sameNameIgnoringCase("äbc", "ÄBC"));
    EXPECT_FALSE(sameNameIgnoringCase("pnames.str", "pnames.st"));
}

TEST(ShownText, ControlCharactersAreWrittenOutAndEveryLineIsBounded)
{
    // Tab and line feed stay, and other control characters become \x with two upper-case hex
    // digits, so CR shows as \x0D. A line longer than longestShownLine is cut to that many
    // characters followed by "...".
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain\ttext", "plain\ttext"},
        {"\x1B]0;pwned\x07", "\\x1B]0;pwned\\x07"},
        {"two\nlines\r", "two\nlines\\x0D"},
        {std::string(100000, 'a') + "\nshort", std::string(longestShownLine, 'a') + "...\nshort"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(shownText(text), shown);
    // describe joins the operation, the quoted file and the reason, escaping even a line feed
    // inside the file name.
    EXPECT_EQ(describe({{"a\nb.txt", "Copying", "it\x1B[2J"}}), "Copying \"a\\x0Ab.txt\": it\\x1B[2J");
}

TEST(ProgramArguments, EveryByteOfAnArgumentComesBack)
{
    // The inputs mix valid UTF-8 with byte sequences that are not, plus the empty string.
    // argumentBytes must give each back byte for byte, and for valid UTF-8 argumentText must equal
    // Qt's plain decoding.
    for (const std::string bytes : {"plain", "Caf\xC3\xA9", "Caf\xE9", "\xFF\xFE", "\xED\xA0\x80", "\xC0\xAF",
                                    "\xF0\x9F\x98\x80\xE9", "\xE2\x82", ""}) {
        EXPECT_EQ(argumentBytes(argumentText(bytes)), bytes) << bytes;
        if (isValidUtf8(bytes)) {
            EXPECT_EQ(argumentText(bytes), QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))) << bytes;
        }
    }
}
