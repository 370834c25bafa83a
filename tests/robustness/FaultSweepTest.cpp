// Every operation that changes files is run once per file change it makes, with exactly that
// change failing; and once per change with that change and every later one failing, as a disk
// that fills does, after which the change before must still be undone exactly. Afterwards no file may be lost or half-written, the record and the displays
// must match the disk, the status line must not stay on a working text, the player must have
// been told, and Undo must put the folder back as it was. The undo of each operation is swept
// the same way. Both sweeps run on hostile game folders too, where in addition nothing outside
// the game folder may change.
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "core/loading/LoadRecord.h"
#include "core/online/EawIni.h"
#include "core/operations/GameUndoRules.h"
#include "core/preview/ChangePlan.h"
#include "core/undo/UndoManifest.h"
#include "window/platform/Clipboard.h"
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::string>;

// What old tools and other players' downloads leave in a game folder, planted before the window
// opens, with a folder outside it to lead to.
struct Hostility {
    const char* name;
    std::function<void(const GameFolder& game, const fs::path& outside)> plant;
    // The operations it concerns, and whether they tell the player even when nothing fails.
    std::vector<std::string> operations;
    bool told;
    // What must hold of the game folder after every run.
    std::function<void(const GameFolder& game)> holds = {};
};

struct Operation {
    std::string name;
    std::function<void(VelkForm&)> run;
    // What must have happened before, unswept.
    std::function<void(VelkForm&)> prepare = [](VelkForm&) {};
    const Hostility* hostility = nullptr;
};

void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << operation.name;
}

int rowOf(const QListWidget* list, const char* text)
{
    const QStringList texts = listTexts(list);
    return int(texts.indexOf(QString::fromLatin1(text)));
}

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all{
        {"clean-up", [](VelkForm& form) { click(form.Label5); }},
        {"script load with a patch",
         [](VelkForm& form) { clickRow(form.File1_4, rowOf(form.File1_4, "4Overlord.txt")); }},
        {"script load without clean-up",
         [](VelkForm& form) {
             form.Check5->setChecked(true);
             clickRow(form.File1_4, rowOf(form.File1_4, "44W.txt"));
         }},
        {"date set", [](VelkForm& form) { clickRow(form.DateList, rowOf(form.DateList, "430211")); }},
        {"career load", [](VelkForm& form) { clickRow(form.CarFile, rowOf(form.CarFile, "Late War.sve")); }},
        {"AI selection",
         [](VelkForm& form) {
             click(form.Label20);
             for (int row : {4, 9, 18, 27})
                 clickRow(form.MISNList, row);
             click(form.Command1);
         }},
        {"received AI combination",
         [](VelkForm& form) {
             click(form.Label20);
             setClipboardText(QStringLiteral("05071115"));
             moveMouse(form.Label14);
             click(form.Label18);
         }},
        {"received script",
         [](VelkForm& form) {
             click(form.Label20);
             setClipboardText(QStringLiteral("41Bulge.txt"));
             moveMouse(form.Label10);
             click(form.Label11);
         }},
        {"eaw.ini save",
         [](VelkForm& form) {
             click(form.Label20);
             // A switch turned over, so that the save changes the file.
             form.Check2->setChecked(!form.Check2->isChecked());
             click(form.Label23);
         }},
        {"music switch", [](VelkForm& form) { clickRow(form.List2, 1); }},
        {"restore of the original eaw.exe", [](VelkForm& form) { form.RestoreOriginalExe(); },
         [](VelkForm& form) { clickRow(form.File1_4, rowOf(form.File1_4, "4Overlord.txt")); }},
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
             static const std::string original = [] {
                 GameFolder demo;
                 writeDemoGameFolder(demo.path());
                 return demo.read("eaw.exe");
             }();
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

// One window on a fresh demo folder with a loaded scenario, and a folder outside it.
struct Session {
    explicit Session(const Hostility* hostility)
    {
        writeDemoGameFolder(game.path(), {.loadRecord = true});
        outside.write("secret.txt", "outside the game folder");
        if (hostility)
            hostility->plant(game, outside.path());
        outsideBefore = outside.snapshot();
        files.countBookkeeping(true);
        form = std::make_unique<VelkForm>(game.path(), FormServices{files, reporter, launcher});
        form->show();
        // What the window tells as it opens (a foreign undo area set aside) counts as told.
        toldAtOpening = !reporter.empty();
        reporter.clear();
    }

    GameFolder game;
    GameFolder outside;
    Snapshot outsideBefore;
    FaultyFileSystem files;
    RecordingReporter reporter;
    RecordingLauncher launcher;
    std::unique_ptr<VelkForm> form;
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

std::string fileName(const std::string& relative)
{
    return fs::path(relative).filename().string();
}

// The folder's files but what was set aside as foreign, with the folder's own path in their
// contents (the career load records a full path) replaced, so that two runs in two temporary
// folders compare equal.
Snapshot snapshotOf(const GameFolder& game)
{
    const std::string folder = game.path().string();
    Snapshot files;
    for (auto [path, content] : game.snapshot()) {
        // What is set aside as foreign stays aside, whatever is undone.
        if (path.find("-foreign-") != std::string::npos)
            continue;
        for (std::size_t at = content.find(folder); at != std::string::npos; at = content.find(folder, at))
            content.replace(at, folder.size(), "<game>");
        files[path] = content;
    }
    return files;
}

const std::string recordFile = "Scenario/Autoscripts/Loaded.txt";

// The paths whose contents differ between two snapshots (binary files make a plain comparison
// unreadable).
std::vector<std::string> differences(const Snapshot& a, const Snapshot& b)
{
    std::vector<std::string> paths;
    for (const auto& [path, content] : a) {
        const auto found = b.find(path);
        if (found == b.end() || found->second != content)
            paths.push_back(path);
    }
    for (const auto& [path, content] : b) {
        if (!a.contains(path))
            paths.push_back(path);
    }
    return paths;
}

void expectDisplaysMatchTheRecord(const Session& session)
{
    ASSERT_TRUE(session.game.exists(recordFile));
    const LoadRecord onDisk = parseLoadRecord(session.game.read(recordFile));
    EXPECT_EQ(session.form->Label7->text().toStdString(), onDisk.script);
    EXPECT_EQ(session.form->Label8->text().toStdString(), onDisk.dateSet);
}

// What must hold after every run: nothing outside the game folder changed, and what the hostile
// folder asks.
void expectHeld(const Session& session, const Hostility* hostility)
{
    EXPECT_EQ(session.outside.snapshot(), session.outsideBefore) << "a file outside the game folder changed";
    if (hostility && hostility->holds)
        hostility->holds(session.game);
}

} // namespace

TEST_P(FaultSweep, EveryFailingFileChangeLeavesAConsistentFolder)
{
    const Operation& operation = GetParam();
    const Hostility* hostility = operation.hostility;

    Snapshot before;
    Snapshot after;
    int changes = 0;
    std::set<std::string> deleted;
    {
        Session clean(hostility);
        operation.prepare(*clean.form);
        ASSERT_TRUE(clean.reporter.empty()) << clean.reporter.all();
        before = snapshotOf(clean.game);
        const int opened = clean.files.changes();
        operation.run(*clean.form);
        EXPECT_EQ(!clean.reporter.empty() || clean.toldAtOpening, hostility && hostility->told)
            << operation.name << ": " << clean.reporter.all();
        expectHeld(clean, hostility);
        after = snapshotOf(clean.game);
        changes = clean.files.changes() - opened;
        deleted = deletedNames(clean.files.log());
    }
    ASSERT_GE(changes, 1) << operation.name << " changes no file";
    std::cout << operation.name << ": " << changes << " failure points swept\n";

    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE(operation.name + ", failing change " + std::to_string(failing));
        Session run(hostility);
        operation.prepare(*run.form);
        run.files.failChange(run.files.changes() + failing);
        operation.run(*run.form);

        EXPECT_FALSE(run.reporter.empty()) << "the player was not told";
        EXPECT_EQ(run.form->Label1->text(), "Ready");

        const Snapshot now = snapshotOf(run.game);
        std::set<std::string> paths;
        for (const Snapshot* state : std::initializer_list<const Snapshot*>{&before, &after, &now})
            for (const auto& [path, content] : *state)
                paths.insert(path);
        for (const std::string& path : paths) {
            EXPECT_EQ(path.find(".velk-tmp"), std::string::npos) << "temporary file left: " << path;
            const auto state = [&](const Snapshot& snapshot) {
                const auto found = snapshot.find(path);
                return found == snapshot.end() ? std::string("<absent>") : found->second;
            };
            const std::string current = state(now);
            // A file the operation deletes may stay deleted when a later step fails, and the
            // record may stay as the clean-up left it when the load's own record write fails.
            const bool allowed = current == state(before) || current == state(after)
                || (current == "<absent>" && deleted.contains(fileName(path)))
                || (path == recordFile && current == "\r\n\r\n" && !deleted.empty());
            EXPECT_TRUE(allowed) << path << " is neither as before nor as after the operation";
        }

        expectHeld(run, hostility);
        expectDisplaysMatchTheRecord(run);

        // An operation that changed nothing keeps the undo area of the change before it.
        if (differences(now, before).empty())
            continue;
        run.files.failChange(0);
        run.reporter.clear();
        run.form->UndoLastChange();
        EXPECT_TRUE(run.reporter.empty()) << run.reporter.all();
        EXPECT_EQ(differences(snapshotOf(run.game), before), std::vector<std::string>{})
            << "the undo did not put the folder back";
        expectDisplaysMatchTheRecord(run);
        expectHeld(run, hostility);
    }
}

TEST_P(FaultSweep, EveryFailingChangeOfItsUndoLeavesAnUndoThatCanFinish)
{
    const Operation& operation = GetParam();
    const Hostility* hostility = operation.hostility;

    Snapshot before;
    Snapshot after;
    int changes = 0;
    {
        Session clean(hostility);
        operation.prepare(*clean.form);
        before = snapshotOf(clean.game);
        operation.run(*clean.form);
        after = snapshotOf(clean.game);
        const int undone = clean.files.changes();
        clean.reporter.clear();
        clean.form->UndoLastChange();
        ASSERT_TRUE(clean.reporter.empty()) << operation.name << ": " << clean.reporter.all();
        ASSERT_EQ(differences(snapshotOf(clean.game), before), std::vector<std::string>{});
        changes = clean.files.changes() - undone;
    }
    std::cout << "undo of the " << operation.name << ": " << changes << " failure points swept\n";

    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE("undo of the " + operation.name + ", failing change " + std::to_string(failing));
        Session run(hostility);
        operation.prepare(*run.form);
        operation.run(*run.form);
        run.files.failChange(run.files.changes() + failing);
        run.form->UndoLastChange();

        const Snapshot now = snapshotOf(run.game);
        for (const auto& [path, content] : now) {
            const auto in = [&](const Snapshot& snapshot) {
                const auto found = snapshot.find(path);
                return found != snapshot.end() && found->second == content;
            };
            EXPECT_TRUE(in(before) || in(after)) << path << " is neither as before nor as after the undo";
        }
        expectDisplaysMatchTheRecord(run);

        run.files.failChange(0);
        run.form->UndoLastChange();
        EXPECT_EQ(differences(snapshotOf(run.game), before), std::vector<std::string>{}) << "the undo could not finish";
        expectHeld(run, hostility);
    }
}

TEST_P(FaultSweep, AFullDiskNeverCostsTheUndoOfTheChangeBefore)
{
    const Operation& operation = GetParam();
    const Hostility* hostility = operation.hostility;
    // The change before: a music switch, undone by renaming folders back.
    const auto changeBefore = [](VelkForm& form) { clickRow(form.List2, 0); };

    int changes = 0;
    {
        Session clean(hostility);
        operation.prepare(*clean.form);
        changeBefore(*clean.form);
        const int opened = clean.files.allChanges();
        operation.run(*clean.form);
        changes = clean.files.allChanges() - opened;
    }
    for (int full = 1; full <= changes; ++full) {
        SCOPED_TRACE(operation.name + ", disk full from change " + std::to_string(full));
        Session run(hostility);
        operation.prepare(*run.form);
        const Snapshot first = snapshotOf(run.game);
        changeBefore(*run.form);
        const Snapshot before = snapshotOf(run.game);
        run.files.fillDiskAtChange(run.files.allChanges() + full);
        operation.run(*run.form);
        const bool changedNothing = differences(snapshotOf(run.game), before).empty();
        std::set<std::string> told;
        for (const RecordingReporter::Report& report : run.reporter.reports()) {
            for (const Problem& problem : report.details)
                EXPECT_TRUE(problem.text().empty() || told.insert(problem.text()).second)
                    << "told twice: " << problem.text();
        }

        run.files.fillDiskAtChange(0);
        run.reporter.clear();
        run.form->UndoLastChange();
        EXPECT_TRUE(run.reporter.empty()) << run.reporter.all();
        EXPECT_EQ(differences(snapshotOf(run.game), changedNothing ? first : before), std::vector<std::string>{})
            << (changedNothing ? "the change before was not undone" : "the half-made change was not undone");
        expectHeld(run, hostility);
    }
}

// What a change records for its undo, and what its plan says it would do, in the same terms.
struct Recorded {
    std::set<std::string> added;
    std::set<std::string> kept;
    std::set<std::pair<std::string, std::string>> renamed;

    bool operator==(const Recorded&) const = default;
};

void PrintTo(const Recorded& recorded, std::ostream* out)
{
    for (const auto& [what, names] : {std::pair("added", &recorded.added), std::pair("kept", &recorded.kept)}) {
        *out << what << ":";
        for (const std::string& name : *names)
            *out << ' ' << name;
        *out << "; ";
    }
    for (const auto& [from, to] : recorded.renamed)
        *out << "renamed " << from << " to " << to << "; ";
}

Recorded plannedChanges(const ChangePlan& plan)
{
    Recorded planned;
    for (const ChangePlan::FileChange& change : plan.added)
        planned.added.insert(change.file);
    for (const ChangePlan::FileChange& change : plan.replaced)
        planned.kept.insert(change.file);
    for (const ChangePlan::Rewrite& rewrite : plan.rewritten)
        (rewrite.replaced ? planned.kept : planned.added).insert(rewrite.file);
    planned.kept.insert(plan.removed.begin(), plan.removed.end());
    for (const ChangePlan::Rename& rename : plan.renamed)
        planned.renamed.emplace(rename.from, rename.to);
    return planned;
}

Recorded recordedChanges(const Manifest& manifest)
{
    Recorded recorded;
    recorded.added.insert(manifest.added.begin(), manifest.added.end());
    for (const auto& [kept, name] : manifest.keptAs)
        recorded.kept.insert(name);
    recorded.renamed.insert(manifest.renamed.begin(), manifest.renamed.end());
    return recorded;
}

// The same window clicks, once on a file system that only plans and once for real: the preview
// changes nothing, and plans exactly what the change then records for its undo.
TEST_P(FaultSweep, APreviewPlansWhatTheChangeRecords)
{
    const Operation& operation = GetParam();
    Session session(operation.hostility);
    operation.prepare(*session.form);
    const Snapshot before = snapshotOf(session.game);
    const LoadPlaces places{session.game.path(), session.game.path() / "Scenario"};
    ChangePlan plan;
    {
        PlanningFileSystem planning(session.files);
        VelkForm previewing(session.game.path(), FormServices{planning, session.reporter, session.launcher});
        previewing.show();
        operation.run(previewing);
        plan = planOf(planning, places, PlanObserver());
    }
    EXPECT_EQ(differences(snapshotOf(session.game), before), std::vector<std::string>{}) << "the preview changed files";

    const std::string recordBefore = session.game.exists(".velk-undo/manifest") ? session.game.read(".velk-undo/manifest") : "";
    operation.run(*session.form);
    // A change refused before its first step records nothing, and plans nothing.
    if (!session.game.exists(".velk-undo/manifest") || session.game.read(".velk-undo/manifest") == recordBefore)
        EXPECT_EQ(plannedChanges(plan), Recorded{});
    else
        EXPECT_EQ(plannedChanges(plan), recordedChanges(readManifest(session.files, areaOf(places.gameFolder),
                                                                     readingUndoRules(session.files, places).seal)));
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
