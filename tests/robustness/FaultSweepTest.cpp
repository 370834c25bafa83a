// Every operation that changes files is run once per file change it makes, with exactly that
// change failing. Afterwards no file may be lost or half-written, the record and the displays
// must match the disk, the status line must not stay on a working text, the player must have
// been told, and Undo must put the folder back as it was. The undo of each operation is swept
// the same way.
#include "frame/ClickLabel.h"
#include "frame/FileListBox.h"
#include "loading/LoadRecord.h"
#include "platform/Clipboard.h"
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <iostream>
#include <set>

namespace {

using Snapshot = std::map<std::string, std::string>;

struct Operation {
    const char* name;
    std::function<void(VelkForm&)> run;
    // What must have happened before, unswept.
    std::function<void(VelkForm&)> prepare = [](VelkForm&) {};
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
             form.Check2->setChecked(false);
             click(form.Label23);
         }},
        {"music switch", [](VelkForm& form) { clickRow(form.List2, 1); }},
        {"restore of the original eaw.exe", [](VelkForm& form) { form.RestoreOriginalExe(); },
         [](VelkForm& form) { clickRow(form.File1_4, rowOf(form.File1_4, "4Overlord.txt")); }},
    };
    return all;
}

// One window on a fresh demo folder with a loaded scenario.
struct Session {
    Session()
    {
        writeDemoGameFolder(game.path(), {.loadRecord = true});
        files.countBookkeeping(true);
        form = std::make_unique<VelkForm>(game.path(), FormServices{files, reporter, launcher});
        form->show();
    }

    GameFolder game;
    FaultyFileSystem files;
    RecordingReporter reporter;
    RecordingLauncher launcher;
    std::unique_ptr<VelkForm> form;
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

// The folder's files, with the folder's own path in their contents (the career load records a
// full path) replaced, so that two runs in two temporary folders compare equal.
Snapshot snapshotOf(const GameFolder& game)
{
    Snapshot files = game.snapshot();
    const std::string folder = game.path().string();
    for (auto& [path, content] : files) {
        for (std::size_t at = content.find(folder); at != std::string::npos; at = content.find(folder, at))
            content.replace(at, folder.size(), "<game>");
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

} // namespace

TEST_P(FaultSweep, EveryFailingFileChangeLeavesAConsistentFolder)
{
    const Operation& operation = GetParam();

    Snapshot before;
    Snapshot after;
    int changes = 0;
    std::set<std::string> deleted;
    {
        Session clean;
        operation.prepare(*clean.form);
        ASSERT_TRUE(clean.reporter.empty()) << clean.reporter.all();
        before = snapshotOf(clean.game);
        const int opened = clean.files.changes();
        operation.run(*clean.form);
        ASSERT_TRUE(clean.reporter.empty()) << operation.name << ": " << clean.reporter.all();
        after = snapshotOf(clean.game);
        changes = clean.files.changes() - opened;
        deleted = deletedNames(clean.files.log());
    }
    ASSERT_GE(changes, 1) << operation.name << " changes no file";
    std::cout << operation.name << ": " << changes << " failure points swept\n";

    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE(std::string(operation.name) + ", failing change " + std::to_string(failing));
        Session run;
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
    }
}

TEST_P(FaultSweep, EveryFailingChangeOfItsUndoLeavesAnUndoThatCanFinish)
{
    const Operation& operation = GetParam();

    Snapshot before;
    Snapshot after;
    int changes = 0;
    {
        Session clean;
        operation.prepare(*clean.form);
        before = snapshotOf(clean.game);
        operation.run(*clean.form);
        after = snapshotOf(clean.game);
        const int undone = clean.files.changes();
        clean.form->UndoLastChange();
        ASSERT_TRUE(clean.reporter.empty()) << operation.name << ": " << clean.reporter.all();
        ASSERT_EQ(differences(snapshotOf(clean.game), before), std::vector<std::string>{});
        changes = clean.files.changes() - undone;
    }
    std::cout << "undo of the " << operation.name << ": " << changes << " failure points swept\n";

    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE(std::string("undo of the ") + operation.name + ", failing change " + std::to_string(failing));
        Session run;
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
    }
}

std::string testNameOf(const ::testing::TestParamInfo<Operation>& operation)
{
    std::string name;
    for (char c : std::string(operation.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllFileChangingOperations, FaultSweep, ::testing::ValuesIn(operations()), testNameOf);
