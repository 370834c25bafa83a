// Game folders built to break the program: links out of the game folder, planted temporary
// names, FIFOs and devices, foreign encodings, names that differ only in case or carry control
// characters, and problems by the thousand. Whatever the folder holds, nothing outside it is
// read or written, nothing hangs or crashes, nothing is garbled or left stale without a word.
#include "core/operations/GameUndoRules.h"
#include "core/aircraft/PlaneNames.h"
#include "core/dated/DatedRoad.h"
#include "core/music/MusicSets.h"
#include "core/operations/LoadingRoad.h"
#include "core/online/EawIni.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/ScenarioLoads.h"
#include "core/operations/StoreCheck.h"
#include "core/base/GamePath.h"
#include "support/FaultyFileSystem.h"
#include "support/HostileFolder.h"
#include "support/ReportsText.h"

#include "DemoFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// The program's view of a hostile folder.
struct Hostile : HostileFolder {
    // Declared before places, which is built from it: members are initialised in declaration
    // order, so moving this below places would build places from an empty path.
    fs::path store = game / "Scenario";
    LoadPlaces places{game.path(), store};
    // Every operation goes through this file system, so cases can deny listings, make writes throw
    // a chosen exception, and count how often a folder is listed.
    FaultyFileSystem files;
    RoadObserver observer;

    // A false cleanUpFirst loads into the folder as it stands. The cases that pass true check that
    // a refusal comes before the clean-up, because mypic must still be there.
    Reports load(const std::string& script, bool cleanUpFirst = false)
    {
        return loadDirectScript(files, places, script, cleanUpFirst, observer).reports;
    }
};

// A read that refuses with FileError, as what the player is told.
Reports refusal(const std::function<void()>& read)
{
    // Only FileError is caught. Any other exception reaches the EXPECT_NO_THROW in runCases and
    // fails the case.
    try {
        read();
    } catch (const FileError& error) {
        return {{"refused", {error.problem()}}};
    }
    // A read that succeeds tells nothing, so a case that expects texts then fails on the empty
    // told text.
    return {};
}

struct HostileCase {
    const char* name;
    // Runs before the file system is confined, so it can make links, FIFOs and denied listings
    // that the program then finds already in place.
    std::function<void(Hostile&)> plant;
    // Runs the operation and returns what the player is told.
    std::function<Reports(Hostile&)> run;
    // Texts the player must be told; none when the operation has nothing to tell.
    std::vector<std::string> told;
    // Runs last, after the outside state and the told texts have been compared. When it is empty,
    // nothing more is checked.
    std::function<void(Hostile&)> check = {};
};

// Every case: the operation ends in time, lets no foreign exception out, leaves everything
// outside the game folder as it was and brings no outside content in, and tells what it must.
void runCases(const std::vector<HostileCase>& cases)
{
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so no case sees another's plant.
        Hostile folder;
        c.plant(folder);
        confineToGameFolder(folder.files, folder.places);
        // Taken after planting and confining, so only what the operation itself does outside can
        // show up as a difference.
        const auto outsideBefore = folder.outsideState();

        Reports reports;
        // EXPECT_NO_THROW sits inside the timed call. An exception that escapes therefore fails
        // the case and leaves reports empty.
        const bool ended = endsWithin(5s, folder.game.path(), [&] { EXPECT_NO_THROW(reports = c.run(folder)); });

        EXPECT_TRUE(ended) << "the operation hung";
        EXPECT_EQ(folder.outsideState(), outsideBefore) << "a file outside the game folder changed";
        // This catches reads that leak outward. Content from outside copied into the game folder
        // is flagged even when nothing outside changed.
        EXPECT_EQ(folder.filesWithOutsideContent(), std::vector<std::string>{}) << "outside content came in";
        // All reports are joined into one text, and each expected text is searched as a substring.
        // For example, "outside" passes wherever it appears.
        const std::string told = reportsText(reports);
        for (const std::string& text : c.told)
            EXPECT_NE(told.find(text), std::string::npos) << "not told \"" << text << "\"; told:\n" << told;
        // An empty told list means the player must be told nothing at all, not that anything may
        // be told.
        if (c.told.empty()) {
            EXPECT_EQ(told, "");
        }
        if (c.check)
            c.check(folder);
    }
}

// What a check of the store found, each as "kind: reason: file": a file may be too long to show.
Reports foundIn(const StoreCheck& check)
{
    Problems found;
    for (const StoreFinding kind : allStoreFindings()) {
        // Only the first part of each kind's findings is turned into problems. A denied listing of
        // Scenario/Common, for example, becomes "letter-case: Permission denied; its names were
        // not compared" with the file Scenario/Common.
        for (const StoreProblem& problem : check.findings.of(kind).first)
            found.push_back({{}, std::string(storeFindingKey(kind)) + ": " + problem.reason, problem.file});
    }
    // Every finding goes under the single report "found", so the expected texts are matched
    // against "kind: reason".
    return {{"found", found}};
}

// Nothing was cleaned up, and the record still names what was loaded before.
void leftAsItWas(Hostile& h)
{
    // mypic is a file the clean-up would take away, so its presence shows no clean-up ran.
    EXPECT_TRUE(h.game.exists("mypic")) << "the folder was cleaned up";
    // The record must still name 3Channel.txt, ending with its blank CRLF line, exactly as the
    // demo folder wrote it.
    EXPECT_EQ(h.game.read("Scenario/Autoscripts/Loaded.txt"), "3Channel.txt\r\n\r\n");
}

void executableUnchanged(Hostile& h)
{
    // Judged by the file still starting with "MZ", the mark at the head of a Windows executable.
    EXPECT_TRUE(h.game.read("eaw.exe").starts_with("MZ")) << "eaw.exe was patched";
}

std::string utf16(const std::string& ascii, bool bigEndian)
{
    // A byte-order mark first, then each ASCII character widened to two bytes. For example, "A"
    // gives FF FE 41 00 little-endian and FE FF 00 41 big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

void expectOneFileNamed(const GameFolder& game, const std::string& name, const std::string& content)
{
    std::vector<std::string> found;
    // Only the top level of the game folder is searched, and names are matched regardless of
    // letter case.
    for (const auto& entry : fs::directory_iterator(game.path())) {
        if (sameNameIgnoringCase(entry.path().filename().string(), name))
            found.push_back(entry.path().filename().string());
    }
    // ASSERT leaves this function before front() is read. For example, PNAMES.STR left beside
    // pnames.str gives a count of 2.
    ASSERT_EQ(found.size(), 1u) << "stale duplicates of " << name << " left";
    EXPECT_EQ(game.read(found.front()), content);
}

} // namespace

TEST(HostileFolder, NothingOutsideTheGameFolderIsReadOrWritten)
{
    runCases({
        {"a script line naming a link to a folder outside",
         [](Hostile& h) {
             h.link("Scenario/Escape", h.outside.path());
             h.game.write("Scenario/Autoscripts/4Escape.txt", "Common\r\nEscape\r\n");
         },
         [](Hostile& h) { return h.load("4Escape.txt"); }, {"Escape"}},
        {"a script line naming a link to the folder above, which holds a patch file",
         [](Hostile& h) {
             h.game.write("evil.ldr", makePatchRecord(0, "EVIL"));
             // The relative target resolves against Scenario, so Up leads out of the store and
             // back into the game folder, where evil.ldr sits. executableUnchanged then shows that
             // its patch was not applied.
             h.link("Scenario/Up", "..");
             h.game.write("Scenario/Autoscripts/4Up.txt", "Up\r\n");
         },
         [](Hostile& h) { return h.load("4Up.txt"); }, {"Up"}, executableUnchanged},
        {"a scenario file linking to a file outside",
         [](Hostile& h) { h.link("Scenario/Common/leak.txt", h.outside / "secret.txt"); },
         [](Hostile& h) { return h.load("3Channel.txt"); }, {"leak.txt"}},
        {"a script linking to a file outside, refused before the clean-up",
         [](Hostile& h) { h.link("Scenario/Autoscripts/4Leak.txt", h.outside / "secret.txt"); },
         [](Hostile& h) { return h.load("4Leak.txt", true); }, {"4Leak.txt", "outside"},
         [](Hostile& h) { EXPECT_TRUE(h.game.exists("mypic")) << "the folder was cleaned up"; }},
        {"a script that is a link to itself",
         [](Hostile& h) { h.link("Scenario/Autoscripts/3Loop.txt", h.game / "Scenario/Autoscripts/3Loop.txt"); },
         [](Hostile& h) { return h.load("3Loop.txt", true); }, {"3Loop.txt", "round in a circle"}},
        {"a script larger than any script, refused before the clean-up",
         [](Hostile& h) {
             h.game.write("Scenario/Autoscripts/3Huge.txt", "Common\r\n");
             // Resized rather than written, so the script is one byte past the largest file
             // allowed without writing that much content.
             fs::resize_file(h.game / "Scenario/Autoscripts/3Huge.txt", FileSystem::largestFile + 1);
         },
         [](Hostile& h) { return h.load("3Huge.txt", true); }, {"3Huge.txt", "nothing was cleaned up"},
         [](Hostile& h) { EXPECT_TRUE(h.game.exists("mypic")) << "the folder was cleaned up"; }},
        {"a date set linking to a folder outside, refused before the clean-up",
         [](Hostile& h) { h.link("Scenario/DateRelated/430500", h.outside.path()); },
         [](Hostile& h) {
             // The date set is built by hand from its name and its link's path, and is loaded
             // through loadScenario directly.
             const DateSet set{"430500", h.store / "DateRelated" / "430500"};
             return loadScenario(h.files, h.places, *dateSetLoad(set, true, ""), h.observer).reports;
         },
         {"430500", "nothing was cleaned up"},
         [](Hostile& h) { EXPECT_TRUE(h.game.exists("mypic")) << "the folder was cleaned up"; }},
        {"the script folder a link to a folder outside, where the record would go",
         [](Hostile& h) { h.moveOutside("Scenario/Autoscripts", "Autoscripts"); },
         [](Hostile& h) { return cleanUp(h.files, h.places).reports; }, {"Loaded.txt"}},
        {"the store a link to a folder outside: read from, but the record is not written there",
         [](Hostile& h) { h.moveOutside("Scenario", "Scenario"); },
         [](Hostile& h) { return h.load("43W.txt"); }, {"Loaded.txt"},
         [](Hostile& h) { EXPECT_TRUE(h.game.exists("snow.pcx")) << "the store's content was loaded"; }},
        {"the game folder moved away after a clean-up and a link to the folder outside put in its place",
         [](Hostile&) {},
         [](Hostile& h) {
             // Sequence: a first clean-up, then the real folder is moved aside and a link to the
             // outside folder takes its path. The second clean-up runs through that link, and then
             // the link is removed and the folder put back, so the checks see the real folder.
             cleanUp(h.files, h.places);
             const fs::path away = h.game.path().string() + "-away";
             fs::rename(h.game.path(), away);
             fs::create_directory_symlink(h.outside.path(), h.game.path());
             const Reports reports = cleanUpGameFolder(h.files, h.places).reports;
             fs::remove(h.game.path());
             fs::rename(away, h.game.path());
             return reports;
         },
         {"outside"},
         [](Hostile& h) {
             // A name starting with .velk in the outside folder would be the program's own
             // bookkeeping, written through the link.
             for (const auto& entry : fs::directory_iterator(h.outside.path()))
                 EXPECT_FALSE(entry.path().filename().string().starts_with(".velk")) << entry.path();
         }},
        {"a link planted under a temporary name of eaw.ini",
         [](Hostile& h) {
             fs::permissions(h.outside / "victim.txt", fs::perms::owner_read | fs::perms::owner_write);
             // Three temporary-name variants all lead to victim.txt. The save must tell nothing,
             // and the outside comparison shows victim.txt was left untouched.
             for (const char* name : {".eaw.ini.velk-tmp", ".eaw.ini.tmp", "eaw.ini.tmp"})
                 h.link(name, h.outside / "victim.txt");
         },
         [](Hostile& h) { return setOnlineSwitches(h.files, h.places, {false, false}).reports; }, {}},
        {"a hard link planted under the temporary name of a mission file",
         [](Hostile& h) {
             h.outside.write("linked.txt", "a file with a second name in the game folder");
             // A hard link is not a symbolic link: the name in the game folder is the outside file
             // itself, so writing into it in place would change linked.txt.
             fs::create_hard_link(h.outside / "linked.txt", h.game / ".misn40.dat.velk-tmp");
         },
         [](Hostile& h) { return applyReceivedAiCombination(h.files, h.places, "05071115").reports; }, {}},
        {"a file of the game folder linking to a file outside, replaced by a load",
         [](Hostile& h) { h.link("campaign.txt", h.outside / "victim.txt"); },
         [](Hostile& h) { return h.load("3Channel.txt"); }, {},
         [](Hostile& h) { EXPECT_EQ(h.game.read("campaign.txt"), h.game.read("Scenario/Common/campaign.txt")); }},
        {"eaw.exe linking to a file outside, patched by a load",
         [](Hostile& h) {
             // outsideMarker is appended so that, if this copy's content reaches the game folder,
             // filesWithOutsideContent flags it.
             h.outside.write("eaw.exe", h.game.read("eaw.exe") + HostileFolder::outsideMarker);
             h.game.remove("eaw.exe");
             h.link("eaw.exe", h.outside / "eaw.exe");
         },
         [](Hostile& h) { return h.load("4Overlord.txt"); }, {"range.ldr", "outside"}},
        {"pnames.str linking to a file outside",
         [](Hostile& h) {
             h.game.remove("pnames.str");
             // Reading plane names through the link must be refused with a message that says
             // "outside".
             h.link("pnames.str", h.outside / "secret.txt");
         },
         [](Hostile& h) { return refusal([&] { readPlaneNames(h.files, h.game / "pnames.str"); }); },
         {"pnames.str", "outside"}},
    });
}

TEST(HostileFolder, SpecialFilesAndForeignExceptionsEndInAMessageNamingTheFile)
{
    const auto fifoAt = [](const std::string& relative) {
        return [relative](Hostile& h) {
            // The file is removed first, so the FIFO takes over the file's own name.
            h.game.remove(relative);
            h.fifo(relative);
        };
    };
    const auto foreign = [](std::exception_ptr error) {
        return [error](Hostile& h) {
            // Every write in the file layer then throws the given exception. The load must turn it
            // into a message naming range.ldr and carry on, which loadWentOn checks.
            h.files.failWritesWith(error);
            return h.load("4Overlord.txt");
        };
    };
    // fixes.txt in the game folder shows the load got past the failing file.
    const auto loadWentOn = [](Hostile& h) { EXPECT_TRUE(h.game.exists("fixes.txt")) << "the load stopped"; };
    runCases({
        {"a FIFO named pnames.str", fifoAt("pnames.str"),
         [](Hostile& h) { return refusal([&] { readPlaneNames(h.files, h.game / "pnames.str"); }); },
         {"pnames.str", "FIFO"}},
        {"pnames.str a link to /dev/null",
         [](Hostile& h) {
             h.game.remove("pnames.str");
             // /dev/null is both outside the game folder and a device; only the file's name is
             // required in what is told.
             h.link("pnames.str", "/dev/null");
         },
         [](Hostile& h) { return refusal([&] { readPlaneNames(h.files, h.game / "pnames.str"); }); },
         {"pnames.str"}},
        {"a FIFO named pnames.str, against which an AI combination is checked", fifoAt("pnames.str"),
         [](Hostile& h) { return applyReceivedAiCombination(h.files, h.places, "05071115").reports; }, {"pnames.str", "FIFO"},
         [](Hostile& h) { EXPECT_EQ(h.game.read("misn40.dat"), makeMissionFile(3, 12, 0, 29)) << "it was applied"; }},
        {"a FIFO named eaw.ini", fifoAt("eaw.ini"),
         [](Hostile& h) { return setOnlineSwitches(h.files, h.places, {true, true}).reports; }, {"eaw.ini"}},
        {"a FIFO named misn40.dat", fifoAt("misn40.dat"),
         [](Hostile& h) { return applyReceivedAiCombination(h.files, h.places, "05071115").reports; }, {"misn40.dat"}},
        {"a FIFO named VK.ini", fifoAt("Scenario/VK.ini"),
         [](Hostile& h) { return refusal([&] { readMusicSettings(h.files, h.store / "VK.ini"); }); }, {"VK.ini"}},
        {"a FIFO as the load record", fifoAt("Scenario/Autoscripts/Loaded.txt"),
         [](Hostile& h) { return refusal([&] { readLoadRecord(h.files, loadRecordPath(h.files, h.store)); }); },
         {"Loaded.txt"}},
        {"a FIFO as a career save", fifoAt("Savedata/Pipe.sve"),
         [](Hostile& h) { return refusal([&] { ReadCareerDate(h.files, h.game / "Savedata" / "Pipe.sve"); }); },
         {"Pipe.sve"}},
        {"a FIFO as a script, refused before the clean-up", fifoAt("Scenario/Autoscripts/4Pipe.txt"),
         [](Hostile& h) { return h.load("4Pipe.txt", true); }, {"4Pipe.txt"},
         [](Hostile& h) { EXPECT_TRUE(h.game.exists("mypic")) << "the folder was cleaned up"; }},
        {"a FIFO as a patch file", fifoAt("Scenario/Fixes/pipe.ldr"),
         [](Hostile& h) { return h.load("4Overlord.txt"); }, {"pipe.ldr"}, loadWentOn},
        {"a FIFO as a scenario file", fifoAt("Scenario/Common/pipe.txt"),
         [](Hostile& h) { return h.load("3Channel.txt"); }, {"pipe.txt"}},
        {"a FIFO where a load copies a file", fifoAt("campaign.txt"),
         [](Hostile& h) { return h.load("3Channel.txt"); }, {},
         [](Hostile& h) { EXPECT_EQ(h.game.read("campaign.txt"), h.game.read("Scenario/Common/campaign.txt")); }},
        {"a patch file larger than any patch can need",
         [](Hostile& h) {
             h.game.write("Scenario/Fixes/huge.ldr", "");
             // Resized rather than written, so huge.ldr is one byte past largestPatchFile. The
             // load must name it and leave eaw.exe unpatched.
             fs::resize_file(h.game / "Scenario/Fixes/huge.ldr", largestPatchFile + 1);
         },
         [](Hostile& h) { return h.load("4Overlord.txt"); }, {"huge.ldr", "67108865"},
         executableUnchanged},
        {"std::bad_alloc inside the file layer", [](Hostile&) {}, foreign(std::make_exception_ptr(std::bad_alloc())),
         {"range.ldr", "memory"}, loadWentOn},
        {"std::length_error inside the file layer", [](Hostile&) {},
         foreign(std::make_exception_ptr(std::length_error("basic_string::_M_create"))), {"range.ldr", "_M_create"},
         loadWentOn},
        {"std::system_error inside the file layer", [](Hostile&) {},
         foreign(std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::io_error)))),
         {"range.ldr"}, loadWentOn},
    });
}

TEST(HostileFolder, NothingIsGarbledOrLeftStaleWithoutAWord)
{
    // One case for each byte order. Both switches are turned off, and the file must come back byte
    // for byte in the same order with its byte-order mark.
    const auto utf16Ini = [](bool bigEndian) {
        return HostileCase{bigEndian ? "eaw.ini in UTF-16, big-endian" : "eaw.ini in UTF-16, little-endian",
                           [bigEndian](Hostile& h) {
                               h.game.write("eaw.ini", utf16("[Game]\r\nStartOnGround=1\r\nNoAI=1\r\n", bigEndian));
                           },
                           [](Hostile& h) { return setOnlineSwitches(h.files, h.places, {false, false}).reports; },
                           {},
                           [bigEndian](Hostile& h) {
                               EXPECT_EQ(h.game.read("eaw.ini"),
                                         utf16("[Game]\r\nStartOnGround=0\r\nNoAI=0\r\n", bigEndian));
                           }};
    };
    runCases({
        utf16Ini(false),
        utf16Ini(true),
        {"eaw.ini in UTF-16 with a lone surrogate, which could not be written back",
         [](Hostile& h) {
             // The mark plus "Name=Ace" come to 2 + 8 × 2 = 18 bytes, then a lone high surrogate
             // follows. substr(2) drops the second mark, and the check at offset 18 shows the file
             // was left unwritten.
             h.game.write("eaw.ini", utf16("Name=Ace", false) + std::string("\x00\xD8", 2)
                                         + utf16("\r\nStartOnGround=1\r\n", false).substr(2));
         },
         [](Hostile& h) { return setOnlineSwitches(h.files, h.places, {false, false}).reports; },
         {"UTF-16"},
         [](Hostile& h) { EXPECT_EQ(h.game.read("eaw.ini").substr(18, 2), std::string("\x00\xD8", 2)); }},
        {"eaw.ini with neither switch", [](Hostile& h) { h.game.write("eaw.ini", "[Game]\r\n"); },
         [](Hostile& h) { return setOnlineSwitches(h.files, h.places, {true, true}).reports; },
         {"StartOnGround=", "NoAI="}},
        {"a scenario file whose name is not UTF-8",
         [](Hostile& h) {
             h.game.write("\xFF.txt", "the game's");
             // Neither name is UTF-8. The load must leave the game's own file alone and copy the
             // scenario's file in.
             h.game.write("Scenario/Common/\xFE.txt", "the scenario's");
         },
         [](Hostile& h) { return h.load("3Channel.txt"); }, {},
         [](Hostile& h) {
             EXPECT_EQ(h.game.read("\xFF.txt"), "the game's");
             EXPECT_EQ(h.game.read("\xFE.txt"), "the scenario's");
         }},
        {"a script line naming a missing folder whose name is not UTF-8",
         [](Hostile& h) {
             h.game.write("Scenario/\xE0/wrong.txt", "x");
             // The script names a folder that does not exist, while another folder with an
             // undecodable name does exist. wrong.txt must not arrive, so one undecodable name is
             // not taken for another.
             h.game.write("Scenario/Autoscripts/4Accent.txt", "\xE9\r\n");
         },
         [](Hostile& h) { return h.load("4Accent.txt"); }, {"\xE9"},
         [](Hostile& h) { EXPECT_FALSE(h.game.exists("wrong.txt")); }},
        {"names in the game folder that differ only in case",
         [](Hostile& h) {
             h.game.write("PNAMES.STR", "stale");
             // Two stale spellings beside pnames.str: both must be named, and after the load only
             // one file of that name may remain, holding Common's content.
             h.game.write("Pnames.str", "stale too");
         },
         [](Hostile& h) { return h.load("3Channel.txt"); }, {"PNAMES.STR", "Pnames.str"},
         [](Hostile& h) { expectOneFileNamed(h.game, "pnames.str", h.game.read("Scenario/Common/pnames.str")); }},
        {"a script name with a line break",
         [](Hostile& h) { h.game.write("Scenario/Autoscripts/3a\nb.txt", "Common\r\n"); },
         [](Hostile& h) {
             // The name with a line break must be left out of the script list. A load by that name
             // is still told, and the record keeps naming 3Channel.txt.
             EXPECT_EQ(std::ranges::count(listScripts(h.files, h.store).entries(), "3a\nb.txt"), 0);
             return h.load("3a\nb.txt");
         },
         {"3a\nb.txt"},
         [](Hostile& h) { EXPECT_EQ(h.game.read("Scenario/Autoscripts/Loaded.txt"), "3Channel.txt\r\n\r\n"); }},
        {"a script naming a folder that cannot be listed, refused before the clean-up",
         [](Hostile& h) { h.files.denyListing(h.store / "Common"); },
         [](Hostile& h) { return h.load("4Overlord.txt", true); },
         {"Common\": Permission denied", "nothing was cleaned up"}, leftAsItWas},
        {"a game folder that cannot be listed, for a clean-up",
         [](Hostile& h) { h.files.denyListing(h.game.path()); },
         [](Hostile& h) { return cleanUp(h.files, h.places).reports; }, {"Permission denied", "nothing was cleaned up"},
         leftAsItWas},
        {"a store folder that cannot be listed, for the check",
         [](Hostile& h) { h.files.denyListing(h.store / "Common"); },
         [](Hostile& h) { return foundIn(checkScenarioStore(h.files, h.places)); },
         {"Permission denied; \"4Overlord.txt\" cannot be loaded: Scenario/Common",
          "letter-case: Permission denied; its names were not compared: Scenario/Common"}},
        {"a folder deeper than any path reaches, for the check", [](Hostile& h) { h.deepFolders("Scenario/Deep", 16); },
         [](Hostile& h) {
             const Reports found = foundIn(checkScenarioStore(h.files, h.places));
             // The folders are nested 16 deep. A path too long must be reported as such, never as
             // leading outside.
             EXPECT_EQ(reportsText(found).find("outside"), std::string::npos) << "a path too long taken for one outside";
             return found;
         },
         {"letter-case: File name too long"}},
        {"a music set whose name is not UTF-8", [](Hostile& h) {
             h.game.write("Scenario/VK.ini", "Caption\r\nClassic\r\nM\xE4rsche\r\nSwing\r\n");
             h.game.write("M\xE4rsche/track01.wav", "x");
         },
         [](Hostile& h) {
             const MusicSettings settings = *readMusicSettings(h.files, h.store / "VK.ini");
             EXPECT_EQ(std::ranges::count(musicStateOf(h.files, h.game.path(), settings.names).available, "M\xE4rsche"), 0);
             return Reports{{"skipped", settings.problems}};
         },
         {"line 3"}},
    });
}

TEST(HostileFolder, ScriptsOfManyLinesListEachFolderOnceAndToldProblemsStayShort)
{
    runCases({
        {"a line of a million characters, 3,000 lines naming 100 missing folders, a folder named twice",
         [](Hostile& h) {
             // A first line of a million characters, then Common, then 3,000 lines cycling through
             // Missing0 to Missing99, and Common once more at the end.
             std::string script = std::string(1'000'000, 'x') + "\r\nCommon\r\n";
             for (int line = 0; line < 3000; ++line)
                 script += "Missing" + std::to_string(line % 100) + "\r\n";
             h.game.write("Scenario/Autoscripts/4Long.txt", script + "Common\r\n");
         },
         [](Hostile& h) {
             const Reports reports = h.load("4Long.txt");
             // Common is named twice and 3,000 lines miss their folders, yet each of these folders
             // must be listed only once.
             for (const fs::path& folder : {h.store, h.store / "Common", h.game.path()})
                 EXPECT_EQ(h.files.listings(folder), 1) << folder;
             // The told text must stay under 10,000 characters. The expected "and 81 more" shows
             // the list of missing folders is cut short with a count of the rest.
             EXPECT_LT(reportsText(reports).size(), 10'000u) << "a message too long to show";
             return reports;
         },
         {"Missing0", "and 81 more"}, [](Hostile& h) { EXPECT_TRUE(h.game.exists("campaign.txt")); }},
    });
}
