// The operations take what the window offers: listed scripts and VK.ini's music sets in any
// letter case, used under their names on disk, and aircraft of the plane-name table.
#include "core/operations/GameUndoRules.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/ScenarioLoads.h"

#include "DemoFiles.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Operation = std::function<Outcome(FileSystem&, const LoadPlaces&)>;

// Each wrapper captures its text by value, so the Operation can run after the wrapper returns; the
// RoadObserver is local and nothing reads what it is told.
Operation chosenScript(std::string script)
{
    return [script](FileSystem& files, const LoadPlaces& places) -> Outcome {
        RoadObserver quiet;
        return loadChosenScript(files, places, script, true, quiet);
    };
}

// A received script goes through loadReceivedScript, which takes no extra flag.
Operation receivedScript(std::string script)
{
    return [script](FileSystem& files, const LoadPlaces& places) -> Outcome {
        RoadObserver quiet;
        return loadReceivedScript(files, places, script, quiet);
    };
}

Operation music(std::string set)
{
    return [set](FileSystem& files, const LoadPlaces& places) -> Outcome { return switchMusic(files, places, set); };
}

// The eight-character text is passed unchanged, so range checks against the plane-name table
// happen inside the operation.
Operation aiCombination(std::string text)
{
    return [text](FileSystem& files, const LoadPlaces& places) {
        return applyReceivedAiCombination(files, places, text);
    };
}

// A successful script load must leave the loaded script's name here, as the store lists it,
// followed by "\r\n\r\n".
const std::string record = "Scenario/Autoscripts/Loaded.txt";

} // namespace

// Each case runs one operation on a fresh, confined game folder. An empty undo name marks a
// refusal: the operation must fail, its first report summary must contain the given words, the
// snapshot must be unchanged and Undo must have nothing to offer. Any other case must succeed and
// leave Undo naming the change as given.
TEST(OfferedNames, OperationsTakeWhatTheWindowOffersAndRefuseTheRestBeforeChangingAnything)
{
    const auto nothing = [](const GameFolder&) {};
    // A second winter script, whose name differs from 43W.txt's only in letter case.
    const auto secondWinterScript = [](const GameFolder& game) {
        // A lower-case 43w.txt beside 43W.txt gives a name in another letter case two listed
        // candidates.
        game.write("Scenario/Autoscripts/43w.txt", "Common\r\n");
    };
    const struct {
        const char* name;
        Operation run;
        // What Undo names the change; empty when it is refused.
        std::string undo;
        // Used only for refusals; accepted cases leave it empty.
        std::string told = {}; // a part of the reports of a refusal
        // prepare runs before the snapshot, so its writes are part of the starting state; check
        // runs after the outcome has been judged.
        std::function<void(const GameFolder&)> prepare = [](const GameFolder&) {};
        std::function<void(const GameFolder&)> check = [](const GameFolder&) {};
    } cases[] = {
        {"a listed script in another letter case is recorded as listed", chosenScript("43w.TXT"), "load of 43W.txt", "",
         nothing, [](const GameFolder& game) { EXPECT_EQ(game.read(record), "43W.txt\r\n\r\n"); }},
        {"of two listed in other letter cases, the one that opening the name finds", chosenScript("43W.TXT"),
         "load of 43W.txt", "", secondWinterScript,
         [](const GameFolder& game) { EXPECT_EQ(game.read(record), "43W.txt\r\n\r\n"); }},
        {"of two listed, the one written exactly so", chosenScript("43w.txt"), "load of 43w.txt", "",
         secondWinterScript,
         [](const GameFolder& game) { EXPECT_EQ(game.read(record), "43w.txt\r\n\r\n"); }},
        {"a file of the script folder that is not listed", chosenScript("notes.doc"), "",
         "not one of the listed scripts"},
        {"a listed script named with its folder", chosenScript("Autoscripts/4Overlord.txt"), "",
         "not one of the listed scripts"},
        {"a received script in another letter case", receivedScript("41BULGE.TXT"), "load of 41Bulge.txt", "", nothing,
         [](const GameFolder& game) {
             // The record holds the name as the store lists it, not the upper-case form that was
             // received.
             EXPECT_EQ(game.read(record), "41Bulge.txt\r\n\r\n");
             EXPECT_TRUE(game.exists("mypic")) << "no clean-up";
         }},
        {"a music set in another letter case is switched to as VK.ini names it", music("sWING"),
         "music switch to Swing", "", nothing,
         [](const GameFolder& game) {
             // After the switch, Classic still holds a track01.wav and Music holds the Swing
             // track.
             EXPECT_TRUE(game.exists("Classic/track01.wav"));
             EXPECT_EQ(game.read("Music/track01.wav"), std::string(64, '\x01')) << "Swing's track";
         }},
        {"the last aircraft of the table", aiCombination("29292929"), "AI combination 29292929", "", nothing,
         [](const GameFolder& game) { EXPECT_EQ(game.read("misn44.dat"), makeMissionFile(29, 29, 29, 29)); }},
        {"an aircraft one beyond the table", aiCombination("05071130"), "", "aircraft 30 is not in the plane-name "
                                                                            "table, which holds 30 aircraft, 00 to 29"},
        {"an aircraft beyond a short table", aiCombination("04050000"), "", "aircraft 05 is not in the plane-name "
                                                                            "table, which holds 5 aircraft, 00 to 04",
         [](const GameFolder& game) { game.write("pnames.str", makePlaneNameTable({"A", "B", "C", "D", "E"})); }},
        {"any aircraft without a table", aiCombination("99999999"), "AI combination 99999999", "",
         [](const GameFolder& game) { game.remove("pnames.str"); },
         [](const GameFolder& game) { EXPECT_EQ(game.read("misn40.dat").substr(4, 2), "\x63\x63"); }},
        {"a table that cannot be read", aiCombination("05071115"), "", "could not be read",
         [](const GameFolder& game) { game.write("pnames.str", "short"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game({.loadRecord = true});
        c.prepare(game);
        // The snapshot is taken after prepare and before the operation, so it can show that a
        // refused operation changed no file.
        const auto before = game.snapshot();
        RealFileSystem files;
        const LoadPlaces places{game.path(), game / "Scenario"};
        // The confinement uses the same places the operation is given.
        confineToGameFolder(files, places);

        const Outcome outcome = c.run(files, places);
        // With no report the text is empty, so a refusal without a report fails the find unless
        // its expected words are empty.
        const std::string told = outcome.reports.empty() ? "" : outcome.reports.front().summary;
        if (c.undo.empty()) {
            EXPECT_FALSE(outcome.done);
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
            EXPECT_EQ(game.snapshot(), before) << "nothing was changed";
            // A refusal must also leave no change for Undo to offer.
            EXPECT_EQ(changeToUndo(files, places), std::nullopt);
        } else {
            EXPECT_TRUE(outcome.succeeded()) << told;
            EXPECT_EQ(changeToUndo(files, places), c.undo);
        }
        c.check(game);
    }
}
