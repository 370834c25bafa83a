// Every operation that changes files, called as the window and the command line call it, is run
// once per file change it makes with exactly that change failing; and once per change with that
// change and every later one failing, as a disk that fills does, after which the change before
// must still be undone exactly. Afterwards no file may be lost or half-written, the player must
// have been told, and Undo must put the folder back as it was. The undo of each operation is swept
// the same way. Both sweeps run on hostile game folders too, where in addition nothing outside the
// game folder may change. What the window shows after a failure: WindowFaultSweepTest.cpp.
#include "core/online/EawIni.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/GameUndoRules.h"
#include "core/operations/ScenarioLoads.h"
#include "core/operations/Preview.h"
#include "core/undo/UndoManifest.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

namespace {

// What old tools and other players' downloads leave in a game folder, planted before the first
// operation, with a folder outside it to lead to.
struct Hostility {
    const char* name;
    std::function<void(const GameFolder& game, const fs::path& outside)> plant;
    // The operations it concerns, and whether they tell the player even when nothing fails.
    std::vector<std::string> operations;
    bool told;
    // What must hold of the game folder after every run.
    std::function<void(const GameFolder& game)> holds = {};
};

// Where an operation runs: the file system (the faulty one, or one that only plans), the game
// folder and the observer of a load.
struct In {
    FileSystem& files;
    const LoadPlaces& places;
    RoadObserver& observer;
};
using Step = std::function<Outcome(const In& in)>;

struct Operation {
    std::string name;
    Step run;
    // What must have happened before, unswept.
    Step prepare = {};
    const Hostility* hostility = nullptr;
};

void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << operation.name;
}

Outcome loadWithPatch(const In& in)
{
    return loadChosenScript(in.files, in.places, "4Overlord.txt", true, in.observer);
}

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all{
        {"clean-up", [](const In& in) -> Outcome { return cleanUpGameFolder(in.files, in.places); }},
        {"script load with a patch", loadWithPatch},
        {"script load without clean-up",
         [](const In& in) -> Outcome { return loadChosenScript(in.files, in.places, "44W.txt", false, in.observer); }},
        {"date set",
         [](const In& in) -> Outcome { return loadChosenDateSet(in.files, in.places, "430211", true, in.observer); }},
        {"career load",
         [](const In& in) -> Outcome {
             return loadForCareerSave(in.files, in.places, "Late War.sve", true, true, in.observer);
         }},
        {"AI selection",
         [](const In& in) {
             // Every slot chosen anew, as the editor's four clicks choose them.
             return writeChosenAiSlots(in.files, in.places, AiSlots{4, 18, 9, 27});
         }},
        {"received AI combination",
         [](const In& in) { return applyReceivedAiCombination(in.files, in.places, "05071115"); }},
        {"received script",
         [](const In& in) -> Outcome { return loadReceivedScript(in.files, in.places, "41Bulge.txt", in.observer); }},
        {"eaw.ini save",
         [](const In& in) {
             // A switch turned over, so that the save changes the file.
             const OnlineSwitches now = switchesOf(readEawIni(in.files, in.places.gameFolder / "eaw.ini").lines);
             return setOnlineSwitches(in.files, in.places, {!now.startOnGround.value_or(false), now.noAi});
         }},
        {"music switch", [](const In& in) { return switchMusic(in.files, in.places, "Orchestral"); }},
        {"restore of the original eaw.exe", [](const In& in) { return restoreKeptExe(in.files, in.places); },
         loadWithPatch},
    };
    return all;
}

std::string utf16(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

const std::vector<Hostility>& hostilities()
{
    static const std::vector<std::string> loads{"script load with a patch", "script load without clean-up",
                                                "date set", "career load", "received script"};
    static const std::vector<Hostility> all{
        {"links out of the store",
         [](const GameFolder& game, const fs::path& outside) {
             fs::create_directory_symlink(outside, game / "Scenario/Escape");
             fs::create_symlink(outside / "secret.txt", game / "Scenario/Common/leak.txt");
             for (const auto& script : fs::directory_iterator(game / "Scenario/Autoscripts")) {
                 const std::string name = script.path().filename().string();
                 if (name.starts_with('3') || name.starts_with('4'))
                     game.write("Scenario/Autoscripts/" + name, game.read("Scenario/Autoscripts/" + name) + "Escape\r\n");
             }
         },
         loads, true},
        {"links planted under temporary names",
         [](const GameFolder& game, const fs::path& outside) {
             for (const char* name : {".eaw.ini.velk-tmp", ".eaw.exe.velk-tmp", ".misn40.dat.velk-tmp",
                                      ".misn45.dat.velk-tmp", "Scenario/Autoscripts/.Loaded.txt.velk-tmp"})
                 fs::create_symlink(outside / "secret.txt", game / name);
         },
         {"clean-up", "script load with a patch", "AI selection", "eaw.ini save"}, false},
        {"stale names that differ only in letter case",
         [](const GameFolder& game, const fs::path&) {
             game.write("PNAMES.STR", "stale");
             game.write("Misn40.dat", "stale");
         },
         {"script load without clean-up", "received script"}, true},
        {"eaw.ini in UTF-16",
         [](const GameFolder& game, const fs::path&) {
             game.write("eaw.ini", utf16("[Network]\r\nStartOnGround=1\r\nNoAI=1\r\n"));
         },
         {"eaw.ini save"}, false,
         [](const GameFolder& game) {
             const EawIni ini = parseEawIni(game.read("eaw.ini"));
             EXPECT_EQ(ini.encoding, TextEncoding::Utf16LittleEndian);
             EXPECT_EQ(ini.lines.size(), 3u);
         }},
        {"an undo area planted as a link out of the game folder",
         [](const GameFolder& game, const fs::path& outside) {
             fs::create_directory_symlink(outside, game / ".velk-undo");
             fs::create_directory_symlink(outside, game / ".velk-undo-dropped-old");
         },
         {"clean-up", "script load with a patch", "music switch"}, true},
        {"an undo area planted to rename the saves away",
         [](const GameFolder& game, const fs::path&) {
             game.write(".velk-undo/manifest", "velk-undo 1\noperation load%20of%2043W.txt\n"
                                               "renamed .velk-undo-dropped-x Savedata\nadded Savedata%2FLate%20War.sve\n");
         },
         {"clean-up", "music switch"}, true,
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("Savedata/Late War.sve")) << "the saves went"; }},
        {"a kept original planted by a download",
         [](const GameFolder& game, const fs::path&) {
             game.write("Scenario/.velk-original/eaw.exe", "planted");
             game.write("Scenario/.velk-original/eaw.exe.seal", std::string(64, '0'));
         },
         {"script load with a patch"}, true,
         [](const GameFolder& game) {
             static const std::string original = GameFolder(DemoOptions{}).read("eaw.exe");
             EXPECT_TRUE(game.read("eaw.exe") == original || game.read("Scenario/.velk-original/eaw.exe") == original)
                 << "eaw.exe was changed and its original is kept nowhere";
         }},
    };
    return all;
}

// Each hostile folder through the operations it concerns.
std::vector<Operation> hostileOperations()
{
    std::vector<Operation> combined;
    for (const Hostility& hostility : hostilities()) {
        for (const Operation& operation : operations()) {
            if (std::ranges::count(hostility.operations, operation.name) != 0)
                combined.push_back(
                    {std::string(hostility.name) + ": " + operation.name, operation.run, operation.prepare, &hostility});
        }
    }
    return combined;
}

// A fresh demo folder with a loaded scenario, and a folder outside it, opened as the window opens
// it: the file system confined, a change cut short put right, a foreign undo area set aside.
struct Session {
    explicit Session(const Operation& asked) : operation(asked), hostility(asked.hostility)
    {
        writeDemoGameFolder(game.path(), {.loadRecord = true});
        outside.write("secret.txt", "outside the game folder");
        if (hostility)
            hostility->plant(game, outside.path());
        outsideBefore = outside.snapshot();
        files.countBookkeeping(true);
        confineToGameFolder(files, places);
        toldAtOpening = !putRightCutShortChange(files, places).reports.empty();
    }

    Outcome run(const Step& step)
    {
        RoadObserver quiet;
        return step({files, places, quiet});
    }
    Outcome prepare() { return operation.prepare ? run(operation.prepare) : Outcome{}; }
    // Undo is offered only while there is a change to undo.
    Outcome undo() { return changeToUndo(files, places) ? undoChange(files, places) : Outcome{.done = true}; }

    // What must hold after every run: nothing outside the game folder changed, and what the
    // hostile folder asks.
    void expectHeld() const
    {
        EXPECT_EQ(outside.snapshot(), outsideBefore) << "a file outside the game folder changed";
        if (hostility && hostility->holds)
            hostility->holds(game);
    }

    const Operation& operation;
    const Hostility* hostility;
    GameFolder game;
    GameFolder outside;
    LoadPlaces places{game.path(), game / "Scenario"};
    Snapshot outsideBefore;
    FaultyFileSystem files;
    bool toldAtOpening = false;
};

class FaultSweep : public ::testing::TestWithParam<Operation> {};

std::set<std::string> deletedNames(const std::vector<std::string>& log)
{
    std::set<std::string> names;
    for (const std::string& entry : log) {
        // A clean-up moves what it removes into the undo area.
        for (const std::string operation : {"Deleting ", "Moving "}) {
            if (entry.starts_with(operation))
                names.insert(entry.substr(operation.size()));
        }
    }
    return names;
}

const std::string recordFile = "Scenario/Autoscripts/Loaded.txt";

// Each file, of those there before, after or now, is now as before or as after a change, or as
// `alsoAllowed` lets it be; and no temporary file is left.
void expectEachFileBeforeOrAfter(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                                 const std::function<bool(const std::string& path, const std::string& now)>& alsoAllowed)
{
    std::set<std::string> paths;
    for (const Snapshot* state : {&before, &after, &now})
        for (const auto& [path, content] : *state)
            paths.insert(path);
    for (const std::string& path : paths) {
        EXPECT_EQ(path.find(".velk-tmp"), std::string::npos) << "temporary file left: " << path;
        const auto state = [&](const Snapshot& snapshot) {
            const auto found = snapshot.find(path);
            return found == snapshot.end() ? std::string("<absent>") : found->second;
        };
        const std::string current = state(now);
        EXPECT_TRUE(current == state(before) || current == state(after) || alsoAllowed(path, current))
            << path << " is neither as before nor as after";
    }
}

std::string toldText(const Reports& reports)
{
    std::string text;
    for (const Report& report : reports)
        text += report.summary + "\n" + describe(report.details);
    return text;
}

} // namespace

TEST_P(FaultSweep, EveryFailingFileChangeLeavesAConsistentFolder)
{
    const Operation& operation = GetParam();

    Snapshot before;
    Snapshot after;
    int changes = 0;
    std::set<std::string> deleted;
    {
        Session clean(operation);
        ASSERT_TRUE(clean.prepare().reports.empty());
        before = snapshotOf(clean.game);
        const int opened = clean.files.changes();
        const Outcome outcome = clean.run(operation.run);
        EXPECT_EQ(!outcome.reports.empty() || clean.toldAtOpening, operation.hostility && operation.hostility->told)
            << operation.name << ": " << toldText(outcome.reports);
        clean.expectHeld();
        after = snapshotOf(clean.game);
        changes = clean.files.changes() - opened;
        deleted = deletedNames(clean.files.log());
    }
    ASSERT_GE(changes, 1) << operation.name << " changes no file";
    std::cout << operation.name << ": " << changes << " failure points swept\n";

    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE(operation.name + ", failing change " + std::to_string(failing));
        Session run(operation);
        run.prepare();
        run.files.failChange(run.files.changes() + failing);
        const Outcome outcome = run.run(operation.run);
        EXPECT_FALSE(outcome.succeeded()) << "the player was not told";

        const Snapshot now = snapshotOf(run.game);
        // A file the operation deletes may stay deleted when a later step fails, and the record
        // may stay as the clean-up left it when the load's own record write fails.
        expectEachFileBeforeOrAfter(before, after, now, [&](const std::string& path, const std::string& current) {
            return (current == "<absent>" && deleted.contains(fs::path(path).filename().string()))
                || (path == recordFile && current == "\r\n\r\n" && !deleted.empty());
        });
        run.expectHeld();

        // An operation that changed nothing keeps the undo area of the change before it.
        if (differences(now, before).empty())
            continue;
        run.files.failChange(0);
        const Outcome undone = run.undo();
        EXPECT_TRUE(undone.done && undone.reports.empty()) << toldText(undone.reports);
        EXPECT_EQ(differences(snapshotOf(run.game), before), std::vector<std::string>{})
            << "the undo did not put the folder back";
        run.expectHeld();
    }
}

TEST_P(FaultSweep, EveryFailingChangeOfItsUndoLeavesAnUndoThatCanFinish)
{
    const Operation& operation = GetParam();

    Snapshot before;
    Snapshot after;
    int changes = 0;
    {
        Session clean(operation);
        clean.prepare();
        before = snapshotOf(clean.game);
        clean.run(operation.run);
        after = snapshotOf(clean.game);
        const int undone = clean.files.changes();
        const Outcome outcome = clean.undo();
        ASSERT_TRUE(outcome.done && outcome.reports.empty()) << operation.name << ": " << toldText(outcome.reports);
        ASSERT_EQ(differences(snapshotOf(clean.game), before), std::vector<std::string>{});
        changes = clean.files.changes() - undone;
    }
    std::cout << "undo of the " << operation.name << ": " << changes << " failure points swept\n";

    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE("undo of the " + operation.name + ", failing change " + std::to_string(failing));
        Session run(operation);
        run.prepare();
        run.run(operation.run);
        run.files.failChange(run.files.changes() + failing);
        run.undo();

        // A folder that the undo renames back may be away from its place until the undo finishes.
        expectEachFileBeforeOrAfter(before, after, snapshotOf(run.game),
                                    [](const std::string&, const std::string& now) { return now == "<absent>"; });

        run.files.failChange(0);
        run.undo();
        EXPECT_EQ(differences(snapshotOf(run.game), before), std::vector<std::string>{}) << "the undo could not finish";
        run.expectHeld();
    }
}

TEST_P(FaultSweep, AFullDiskNeverCostsTheUndoOfTheChangeBefore)
{
    const Operation& operation = GetParam();
    // The change before: a music switch, undone by renaming folders back.
    const Step changeBefore = [](const In& in) { return switchMusic(in.files, in.places, "Swing"); };

    int changes = 0;
    {
        Session clean(operation);
        clean.prepare();
        clean.run(changeBefore);
        const int opened = clean.files.allChanges();
        clean.run(operation.run);
        changes = clean.files.allChanges() - opened;
    }
    for (int full = 1; full <= changes; ++full) {
        SCOPED_TRACE(operation.name + ", disk full from change " + std::to_string(full));
        Session run(operation);
        run.prepare();
        const Snapshot first = snapshotOf(run.game);
        run.run(changeBefore);
        const Snapshot before = snapshotOf(run.game);
        run.files.fillDiskAtChange(run.files.allChanges() + full);
        run.run(operation.run);
        const bool changedNothing = differences(snapshotOf(run.game), before).empty();

        run.files.fillDiskAtChange(0);
        const Outcome undone = run.undo();
        EXPECT_TRUE(undone.done && undone.reports.empty()) << toldText(undone.reports);
        EXPECT_EQ(differences(snapshotOf(run.game), changedNothing ? first : before), std::vector<std::string>{})
            << (changedNothing ? "the change before was not undone" : "the half-made change was not undone");
        run.expectHeld();
    }
}

namespace {

// What a change records for its undo, and what its plan says it would do, one line each.
using Recorded = std::set<std::string>;

Recorded plannedChanges(const ChangePlan& plan)
{
    Recorded planned;
    for (const ChangePlan::FileChange& change : plan.added)
        planned.insert("added " + change.file);
    for (const ChangePlan::FileChange& change : plan.replaced)
        planned.insert("kept " + change.file);
    for (const ChangePlan::Rewrite& rewrite : plan.rewritten)
        planned.insert((rewrite.replaced ? "kept " : "added ") + rewrite.file);
    for (const std::string& file : plan.removed)
        planned.insert("kept " + file);
    for (const ChangePlan::Rename& rename : plan.renamed)
        planned.insert("renamed " + rename.from + " to " + rename.to);
    return planned;
}

Recorded recordedChanges(const Manifest& manifest)
{
    Recorded recorded;
    for (const std::string& file : manifest.added)
        recorded.insert("added " + file);
    for (const auto& [kept, name] : manifest.keptAs)
        recorded.insert("kept " + name);
    for (const auto& [from, to] : manifest.renamed)
        recorded.insert("renamed " + from + " to " + to);
    return recorded;
}

} // namespace

// The same operation, once as a preview and once for real: the preview changes nothing, and
// plans exactly what the change then records for its undo.
TEST_P(FaultSweep, APreviewPlansWhatTheChangeRecords)
{
    const Operation& operation = GetParam();
    Session session(operation);
    session.prepare();
    const Snapshot before = snapshotOf(session.game);
    const Preview preview = previewOf(session.files, session.places, [&](FileSystem& planning, RoadObserver& observer) {
        return operation.run({planning, session.places, observer});
    });
    EXPECT_EQ(differences(snapshotOf(session.game), before), std::vector<std::string>{}) << "the preview changed files";

    const std::string manifest = ".velk-undo/manifest";
    const std::string recordBefore = session.game.exists(manifest) ? session.game.read(manifest) : "";
    session.run(operation.run);
    // A change refused before its first step records nothing, and plans nothing.
    if (!session.game.exists(manifest) || session.game.read(manifest) == recordBefore)
        EXPECT_EQ(plannedChanges(preview.plan), Recorded{});
    else
        EXPECT_EQ(plannedChanges(preview.plan),
                  recordedChanges(readManifest(session.files, areaOf(session.places.gameFolder),
                                               readingUndoRules(session.files, session.places).seal)));
}

std::string testNameOf(const ::testing::TestParamInfo<Operation>& operation)
{
    std::string name;
    for (char c : operation.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllFileChangingOperations, FaultSweep, ::testing::ValuesIn(operations()), testNameOf);
INSTANTIATE_TEST_SUITE_P(HostileFolders, FaultSweep, ::testing::ValuesIn(hostileOperations()), testNameOf);
