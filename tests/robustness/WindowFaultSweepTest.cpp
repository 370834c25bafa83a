// What only the window adds to a failing change: its displays. One row per way the window shows
// a change's end (a load, the AI editor, the online page), each run with the change's last write
// of the player's files failing and on a full disk: the status line must not stay on a working
// text, the player must have been told each problem once, and the scenario labels must show the
// record on the disk, after the failure and after Undo. FaultSweepTest.cpp sweeps every failure
// point of every operation in the core.
#include "core/loading/LoadRecord.h"
#include "support/CaseName.h"
#include "support/FormFixture.h"
#include "support/WindowControls.h"

#include <functional>
#include <set>

namespace {

struct WindowRow {
    std::string name;
    std::function<void(VelkForm&)> run;
};

void PrintTo(const WindowRow& row, std::ostream* out)
{
    *out << row.name;
}

const WindowRow rows[]{
    {"ScriptLoad",
     [](VelkForm& form) {
         FileListBox* scripts = fileList(form, QStringLiteral("File1(4)"));
         clickRow(scripts, int(listTexts(scripts).indexOf(QStringLiteral("4Overlord.txt"))));
     }},
    {"AiEditor",
     [](VelkForm& form) {
         click(label(form, QStringLiteral("Label20")));
         for (int row : {4, 9, 18, 27})
             clickRow(list(form, QStringLiteral("MISNList")), row);
         click(button(form, QStringLiteral("Command1")));
     }},
    {"OnlinePageSave",
     [](VelkForm& form) {
         click(label(form, QStringLiteral("Label20")));
         // A switch turned over, so that the save changes the file.
         QCheckBox* groundStart = checkBox(form, QStringLiteral("Check2"));
         groundStart->setChecked(!groundStart->isChecked());
         click(label(form, QStringLiteral("Label23")));
     }},
};

class WindowFaultSweep : public FormFixture, public ::testing::WithParamInterface<WindowRow> {
protected:
    void expectDisplaysMatchTheRecord() const
    {
        const LoadRecord onDisk = parseLoadRecord(game.read("Scenario/Autoscripts/Loaded.txt"));
        EXPECT_EQ(label(*form, QStringLiteral("Label7"))->text().toStdString(), onDisk.script);
        EXPECT_EQ(label(*form, QStringLiteral("Label8"))->text().toStdString(), onDisk.dateSet);
    }
};

} // namespace

TEST_P(WindowFaultSweep, AFailingChangeLeavesTheDisplaysOnTheDisk)
{
    const WindowRow& row = GetParam();
    openDemo({.loadRecord = true});
    ASSERT_TRUE(reporter.empty()) << reporter.all();
    const Snapshot before = snapshotOf(game);
    // Run once unharmed and undone, to count its changes.
    const int opened = files.changes();
    row.run(*form);
    const int changes = files.changes() - opened;
    form->UndoLastChange();
    ASSERT_EQ(differences(snapshotOf(game), before), std::vector<std::string>{});

    const std::vector<std::pair<const char*, std::function<void()>>> faults{
        {"its last write failing", [&] { files.failChange(files.changes() + changes); }},
        // What the change and the displays read after it each tell of the same full disk.
        {"a full disk", [&] { files.fillDiskAtChange(files.allChanges() + 1); }},
    };
    for (const auto& [fault, set] : faults) {
        SCOPED_TRACE(fault);
        set();
        row.run(*form);
        EXPECT_FALSE(reporter.empty()) << "the player was not told";
        std::set<std::string> told;
        for (const RecordingReporter::Report& report : reporter.reports()) {
            for (const Problem& problem : report.details)
                EXPECT_TRUE(problem.text().empty() || told.insert(problem.text()).second)
                    << "told twice: " << problem.text();
        }
        EXPECT_EQ(label(*form, QStringLiteral("Label1"))->text(), "Ready");
        expectDisplaysMatchTheRecord();

        files.failChange(0);
        files.fillDiskAtChange(0);
        reporter.clear();
        form->UndoLastChange();
        EXPECT_TRUE(reporter.empty()) << reporter.all();
        EXPECT_EQ(differences(snapshotOf(game), before), std::vector<std::string>{});
        expectDisplaysMatchTheRecord();
    }
}

INSTANTIATE_TEST_SUITE_P(DisplayPaths, WindowFaultSweep, ::testing::ValuesIn(rows), caseName<WindowRow>);
