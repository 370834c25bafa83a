/*
 * Checks checkScenarioStore, which scans a game folder's Scenario store and sorts what it finds
 * into StoreFinding kinds, each kept as a count plus its first findings with their file and
 * reason. brokenStores builds one case per kind, each breaking the demo store in a single way. The
 * test runs the check over FaultyFileSystem. It requires the expected kind alone to be found, with
 * the expected count and first finding, and every other kind to stay empty. The file system must
 * record no change and the folder snapshot must stay the same.
 */
#include "core/operations/StoreCheck.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include "DemoFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// Ends each line with CR LF, the form these cases write scripts and VK.ini in; {"Common"} gives
// "Common\r\n".
std::string scriptOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// breakIt damages a fresh demo folder before its snapshot is taken; count, file and reason stay
// empty for cases that expect nothing.
struct BrokenStore {
    const char* name;
    std::function<void(const GameFolder&)> breakIt;
    // The one kind found, how many and the first: its file and a part of its reason. No kind:
    // nothing is found.
    std::optional<StoreFinding> kind;
    std::size_t count = 0;
    std::string file = {};
    std::string reason = {};
};

std::vector<BrokenStore> brokenStores()
{
    std::vector<BrokenStore> stores{
        {"the demo store", [](const GameFolder&) {}, std::nullopt},
        {"a patch that fits only the eaw.exe its script brings before it",
         [](const GameFolder& game) {
             // The patch reaches past the demo eaw.exe, as the 70000 case shows, but it fits the
             // 100000-byte eaw.exe that BigExe brings first in the script, so nothing is expected.
             game.write("Scenario/BigExe/eaw.exe", std::string(100000, 'e'));
             game.write("Scenario/BigFix/far.ldr", makePatchRecord(90000, "X"));
             game.write("Scenario/Autoscripts/3Big.txt", scriptOf({"BigExe", "BigFix"}));
         },
         std::nullopt},
        {"a script naming missing folders and leading outside the store",
         [](const GameFolder& game) {
             game.write("Scenario/Autoscripts/3Broken.txt", scriptOf({"Common", "Missing", "..\\Savedata", "Missing"}));
         },
         StoreFinding::ScriptLines, 2, "Scenario/Autoscripts/3Broken.txt", "\"Missing\": there is no such folder"},
        {"a script of more missing folders than are shown",
         [](const GameFolder& game) {
             // There are thirty missing folders, so the count is 30 while first is cut to min(30,
             // shownProblems) entries.
             std::vector<std::string> lines;
             for (int line = 0; line < 30; ++line)
                 lines.push_back("Gone" + std::to_string(line));
             game.write("Scenario/Autoscripts/4Gone.txt", scriptOf(lines));
         },
         StoreFinding::ScriptLines, 30, "Scenario/Autoscripts/4Gone.txt", "\"Gone0\""},
        {"a malformed patch file",
         [](const GameFolder& game) { game.write("Scenario/Fixes/torn.ldr", "\x01\x02"); },
         StoreFinding::PatchFiles, 1, "Scenario/Fixes/torn.ldr", "header of record 1"},
        {"a patch file that writes past the end of eaw.exe",
         [](const GameFolder& game) { game.write("Scenario/Fixes/far.LDR", makePatchRecord(70000, "X")); },
         StoreFinding::PatchFiles, 1, "Scenario/Fixes/far.LDR", "writes up to offset 70000"},
        {"a patch file that two folders of one script bring",
         [](const GameFolder& game) { game.write("Scenario/Maps/Summer/RANGE.LDR", makePatchRecord(100, "\x01")); },
         // 4Overlord.txt and 44S.txt load both Maps\Summer and Fixes.
         StoreFinding::PatchFilesTwice, 2, "Scenario/Autoscripts/44S.txt", "\"Scenario/Maps/Summer\" and \"Scenario/Fixes\""},
        {"date sets not named by a date",
         [](const GameFolder& game) {
             game.write("Scenario/DateRelated/Kursk/front.txt", "");
             game.write("Scenario/DateRelated/430231/front.txt", ""); // the 32nd of March
         },
         StoreFinding::DateSets, 2, "Scenario/DateRelated/430231", "does not start with a date number"},
        {"music sets without a folder",
         [](const GameFolder& game) {
             game.write("Scenario/VK.ini", scriptOf({"Caption", "Classic", "Swing", "Brass"}));
         },
         StoreFinding::MusicSets, 2, "Scenario/VK.ini", "\"Classic\" has no folder of its own"},
        {"the active music set without the folder Music",
         [](const GameFolder& game) { game.remove("Music"); },
         StoreFinding::MusicSets, 1, "Scenario/VK.ini", "no folder \"Music\" holds it"},
        {"a season script that date sets and career saves ask for",
         [](const GameFolder& game) { game.remove("Scenario/Autoscripts/44S.txt"); },
         StoreFinding::SeasonScripts, 1, "Scenario/Autoscripts/44S.txt", "the date set \"440500\" loads it"},
        {"files that differ only in letter case",
         [](const GameFolder& game) { game.write("Scenario/Common/CAMPAIGN.TXT", "other"); },
         StoreFinding::LetterCase, 1, "Scenario/Common/CAMPAIGN.TXT", "from \"campaign.txt\""},
    };
#ifndef _WIN32
    // These cases need symbolic links and line feeds in file names. Here Scenario/Saves links to
    // Savedata, so its script line leads outside the store once the link is resolved.
    stores.push_back({"a script line whose folder is a link leading outside the store",
                      [](const GameFolder& game) {
                          fs::create_directory_symlink(game / "Savedata", game / "Scenario/Saves");
                          game.write("Scenario/Autoscripts/3Out.txt", scriptOf({"Saves"}));
                      },
                      StoreFinding::ScriptLines, 1, "Scenario/Autoscripts/3Out.txt", "once links are resolved"});
    // A name from a download shown on one line, whatever it holds.
    stores.push_back({"names with a line break that differ only in letter case",
                      [](const GameFolder& game) {
                          // The two names differ only in letter case; the expected texts show each
                          // line feed written as \x0A.
                          game.write("Scenario/Common/a\nb.txt", "");
                          game.write("Scenario/Common/A\nB.txt", "");
                      },
                      StoreFinding::LetterCase, 1, "Scenario/Common/A\\x0AB.txt", "from \"a\\x0Ab.txt\""});
#endif
    return stores;
}

} // namespace

TEST(StoreCheck, FindsEachKindOfBrokenStoreAndChangesNothing)
{
    for (const BrokenStore& store : brokenStores()) {
        SCOPED_TRACE(store.name);
        // DemoOptions{} builds the full demo store, which the first case expects to be clean.
        GameFolder game(DemoOptions{});
        store.breakIt(game);
        const auto before = game.snapshot();
        FaultyFileSystem files;

        // No faults are set on FaultyFileSystem; it is used so that its change counter can show
        // nothing was written.
        const StoreCheck check = checkScenarioStore(files, {game.path(), game / "Scenario"});

        EXPECT_TRUE(check.done);
        // succeeded is expected only for the case with no kind.
        EXPECT_EQ(check.succeeded(), !store.kind);
        // Every kind is walked, so a stray finding of another kind fails and shows its first file
        // and reason.
        for (const StoreFinding kind : allStoreFindings()) {
            SCOPED_TRACE(storeFindingKey(kind));
            const StoreFindings::Found& found = check.findings.of(kind);
            if (kind != store.kind) {
                EXPECT_EQ(found.count, 0u) << (found.first.empty() ? "" : found.first[0].file + ": " + found.first[0].reason);
                continue;
            }
            EXPECT_EQ(found.count, store.count);
            // first is capped at shownProblems, so it holds min(count, shownProblems) entries.
            EXPECT_EQ(found.first.size(), std::min(store.count, shownProblems));
            ASSERT_FALSE(found.first.empty());
            EXPECT_EQ(found.first[0].file, store.file);
            EXPECT_NE(found.first[0].reason.find(store.reason), std::string::npos) << found.first[0].reason;
        }
        EXPECT_EQ(files.changes(), 0);
        EXPECT_EQ(game.snapshot(), before);
    }
}
