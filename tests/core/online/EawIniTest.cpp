/*
 * Checks the eaw.ini round trip. readEawIni loads the file into lines, applyOnlineSwitches
 * rewrites the StartOnGround and NoAI lines from an OnlineSwitches pair, and writeEawIni writes
 * the lines back. The parameterized suite sends byte-exact before and after texts through those
 * three calls, in that order, on a real game folder. The other tests check three things: keys
 * match whatever the C locale is; parseEawIni refuses bytes it could not write back unchanged; and
 * a missing file or a broken write ends in FileError with the old file kept.
 */
#include "core/online/EawIni.h"

#include "core/base/Problem.h"
#include "core/base/TextLines.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// One rewrite case: the file's bytes before, the switches applied and the exact bytes expected
// after. As the cases show, the first switch sets StartOnGround and the second NoAI, so {false,
// true} gives StartOnGround=0 and NoAI=1.
struct RewriteCase {
    const char* name;
    std::string before;
    OnlineSwitches switches;
    std::string after;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RewriteCase& rewrite, std::ostream* out)
{
    *out << rewrite.name;
}

// Cases on key matching (any letter case, the exact key at the start of a line, every occurrence
// in any section), line ends made CR LF, comments after a value dropped, and missing keys never
// added; e.g. "NoAI=1 ; keep the sky empty" with NoAI on becomes "NoAI=1".
const RewriteCase rewriteCases[] = {
    {"lower-case keys take the written form", "startonground=1\r\nnoai=0\r\n", {false, true},
     "StartOnGround=0\r\nNoAI=1\r\n"},
    {"mixed-case keys", "STARTONGROUND=0\r\nNoAi=0\r\n", {true, true}, "StartOnGround=1\r\nNoAI=1\r\n"},
    {"a leading blank does not match", " NoAI=1\r\n\tStartOnGround=1\r\n", {false, false},
     " NoAI=1\r\n\tStartOnGround=1\r\n"},
    {"a comment after the value is dropped", "NoAI=1 ; keep the sky empty\r\nStartOnGround=1;x\r\n", {true, true},
     "NoAI=1\r\nStartOnGround=1\r\n"},
    {"every key line is rewritten", "NoAI=1\r\n[Other]\r\nNoAI=1\r\nStartOnGround=0\r\nstartonground=1\r\n",
     {false, false}, "NoAI=0\r\n[Other]\r\nNoAI=0\r\nStartOnGround=0\r\nStartOnGround=0\r\n"},
    {"a longer key does not match", "StartOnGroundX=1\r\nNoAIs=1\r\nNoAI 1\r\nNoAI\r\n", {false, false},
     "StartOnGroundX=1\r\nNoAIs=1\r\nNoAI 1\r\nNoAI\r\n"},
    {"a key with nothing after it", "StartOnGround=\r\nNoAI=\r\n", {true, false}, "StartOnGround=1\r\nNoAI=0\r\n"},
    {"no final line end gains one", "[Network]\r\nNoAI=0", {false, true}, "[Network]\r\nNoAI=1\r\n"},
    {"keys in any section", "[Display]\r\nStartOnGround=0\r\n[Sound]\r\nNoAI=0\r\n[Network]\r\n", {true, true},
     "[Display]\r\nStartOnGround=1\r\n[Sound]\r\nNoAI=1\r\n[Network]\r\n"},
    {"a missing key is not added", "[Network]\r\nPort=2300\r\n", {true, true}, "[Network]\r\nPort=2300\r\n"},
    {"every other byte is unchanged",
     "; comment\r\n\r\n[Network]\r\nPlayerName=J\xF6rg \xFF\x01\r\n  \r\nNoAI=0\r\nPort=2300\t\r\n\r\n",
     {false, true}, "; comment\r\n\r\n[Network]\r\nPlayerName=J\xF6rg \xFF\x01\r\n  \r\nNoAI=1\r\nPort=2300\t\r\n\r\n"},
    {"line feeds alone become CR LF", "[Network]\nStartOnGround=1\nPort=1\n", {false, false},
     "[Network]\r\nStartOnGround=0\r\nPort=1\r\n"},
    {"a carriage return alone ends a line, which is kept", "[Network]\rStartOnGround=0\rPort=2300\rNoAI=0\r\n",
     {true, true}, "[Network]\r\nStartOnGround=1\r\nPort=2300\r\nNoAI=1\r\n"},
    {"an empty file stays empty", "", {true, true}, ""},
};

class EawIniRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(EawIniRewrite, WritesTheSwitchLinesAndKeepsTheRest)
{
    const RewriteCase& rewrite = GetParam();
    GameFolder game;
    game.write("eaw.ini", rewrite.before);
    RealFileSystem files;

    EawIni ini = readEawIni(files, game / "eaw.ini");
    applyOnlineSwitches(ini.lines, rewrite.switches);
    writeEawIni(files, game / "eaw.ini", ini);

    EXPECT_EQ(game.read("eaw.ini"), rewrite.after);
}

// Test names may hold only letters, digits and underscores, so every other character of the
// description becomes '_'; "an empty file stays empty" gives "an_empty_file_stays_empty".
std::string caseName(const ::testing::TestParamInfo<RewriteCase>& rewrite)
{
    std::string name;
    // The cast keeps std::isalnum defined for bytes above 127, which a plain char could pass as
    // negative.
    for (const char c : std::string(rewrite.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(LineSets, EawIniRewrite, ::testing::ValuesIn(rewriteCases), caseName);

// Under a Turkish single-byte locale the C library lowers 'I' to a dotless i.
TEST(EawIniFile, KeysMatchInAnyLetterCaseWhateverTheLocale)
{
    GameFolder game;
    // The locale is built into a private folder found through LOCPATH, so no system-wide install
    // is needed; the test is skipped where localedef fails.
    const std::string locales = (game / "locales").string();
    fs::create_directory(locales);
    const std::string make = "localedef -i tr_TR -f ISO-8859-9 " + locales + "/tr_TR.ISO-8859-9 2>/dev/null";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot make a Turkish locale here";
    ::setenv("LOCPATH", locales.c_str(), 1);
    // The name is copied because the pointer setlocale returns may be overwritten by the next
    // call; it is restored right after the switches are applied, so later tests run under the
    // previous locale.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    const bool turkish = std::setlocale(LC_CTYPE, "tr_TR.ISO-8859-9") != nullptr;
    ::unsetenv("LOCPATH");
    ASSERT_TRUE(turkish);

    game.write("eaw.ini", "noai=0\r\nstartonground=0\r\n");
    RealFileSystem files;
    EawIni ini = readEawIni(files, game / "eaw.ini");
    // "noai" holds the letter that this locale lowers differently; both found flags and the
    // rewritten lines show that the match does not depend on the locale's case tables.
    const SwitchKeys found = applyOnlineSwitches(ini.lines, {true, true});
    std::setlocale(LC_CTYPE, previous.c_str());

    EXPECT_TRUE(found.startOnGround && found.noAi);
    // The lines are held without their CR LF ends, which the write adds back.
    EXPECT_EQ(ini.lines, (std::vector<std::string>{"NoAI=1", "StartOnGround=1"}));
}

TEST(EawIniFile, AFileThatCouldNotBeWrittenBackByteForByteIsRefused)
{
    // One line feed more than mostTextFileLines is just past the limit; the same run one shorter
    // is accepted below with exactly mostTextFileLines lines, which pins the limit at its
    // boundary.
    const std::string lineFeeds(mostTextFileLines + 1, '\n');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-16 ending in half a character", std::string("\xFF\xFEN\0o\0Z", 7)},
        {"UTF-16 with a lone surrogate", std::string("\xFF\xFEN\0\x00\xD8", 6)},
        {"more lines than any eaw.ini holds", "NoAI=0\r\n" + lineFeeds},
        {"UTF-16 without its mark", std::string("N\0o\0A\0I\0=\0\x30\0\r\0\n\0", 16)},
        {"one line of UTF-16 without its mark", std::string("\0N\0o\0A\0I\0=\0\x30", 12)},
        {"UTF-16 without its mark, a letter beyond Latin-1", std::string("\x42\x01=\0\x30\0\r\0\n\0", 10)},
        {"UTF-16 without its mark, cut to an odd length", std::string("N\0=\0\x30\0\r\0\n", 9)},
        {"big-endian UTF-16 without its mark", std::string("\x04\x10\0=\0\x30\0\r\0\n", 10)},
        {"one line of UTF-16 without its mark, a letter beyond Latin-1", std::string("N\0=\0\x30\0 \0\xac\x20", 10)},
        {"UTF-16 without its mark, a letter with a zero byte of its own", std::string("N\0=\0\x30\0\x00\x01\r\0\n\0", 12)},
        {"one line of UTF-16 without its mark, all but one letter beyond Latin-1", std::string("\x0dTMR=\0*Y\xce\x90", 10)},
        {"8-bit text with zeros in its middle, a damaged file", std::string("A=1\r\n\0\0\0\0NoAI=0\r\n", 17)},
        {"UTF-32", std::string("\xFF\xFE\0\0N\0\0\0", 8)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(parseEawIni(bytes), FormatError) << name;
    EXPECT_EQ(parseEawIni(lineFeeds.substr(1)).lines.size(), mostTextFileLines);
    // Zeros after the last line end are accepted, unlike zeros between lines, which the
    // damaged-file case refuses.
    EXPECT_NO_THROW(parseEawIni(std::string("NoAI=0\r\n\0\0\0\0\0\0", 14))) << "zeros a cut-short write left";
}

TEST(EawIniFile, MissingFileIsRefusedWithItsName)
{
    GameFolder game;
    RealFileSystem files;
    // The failure must be a FileError whose problem names the full path of the missing file.
    try {
        readEawIni(files, game / "eaw.ini");
        FAIL() << "a missing eaw.ini was read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.problem().file, game / "eaw.ini");
    }
}

TEST(EawIniFile, FailedWriteLeavesTheOldFileWhole)
{
    const std::string before = "[Network]\r\nStartOnGround=0\r\nNoAI=0\r\nPort=2300\r\n";
    // The first run stops the write halfway and the second refuses the final rename; each time
    // writeEawIni must throw FileError and the file on disk must keep its original bytes.
    for (const bool halfway : {true, false}) {
        SCOPED_TRACE(halfway ? "stopped halfway" : "rename refused");
        GameFolder game;
        game.write("eaw.ini", before);
        FaultyFileSystem files;
        files.breakWritesHalfway(halfway);
        files.breakRenames(!halfway);

        EawIni ini = readEawIni(files, game / "eaw.ini");
        // Turning both keys on makes the new text differ from before, so an unchanged file
        // afterwards shows the failed write left it whole.
        applyOnlineSwitches(ini.lines, {true, true});
        EXPECT_THROW(writeEawIni(files, game / "eaw.ini", ini), FileError);

        EXPECT_EQ(game.read("eaw.ini"), before);
    }
}

} // namespace
