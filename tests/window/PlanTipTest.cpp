// Pointing at an entry of a list that loads tells what a click on it would do.
#include "window/controls/FileListBox.h"
#include "support/FormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>

namespace {

class PlanTip : public FormFixture {
protected:
    // Sends the list's viewport the ToolTip help event that a resting pointer would send, at the
    // centre of the entry's row, and returns the tooltip text. Scrolling first keeps the row
    // inside the viewport, and the tip is hidden afterwards so the next call does not see it.
    QString tipOver(QListWidget* list, const QString& entry)
    {
        const int row = int(listTexts(list).indexOf(entry));
        EXPECT_GE(row, 0) << entry.toStdString();
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QHelpEvent asked(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &asked);
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        return tip;
    }
};

TEST_F(PlanTip, EachListTellsThePlanOfTheLoadUnderThePointer)
{
    // Each plan is checked with contains, so only the part written in the case must appear in the
    // tip.
    openDemo({.loadRecord = true});
    const auto before = game.snapshot();
    const struct {
        QListWidget* list;
        QString entry;
        QString plan;
    } cases[] = {
        {fileList(*form, "File1(4)"), "4Overlord.txt",
         "3 folders, 6 files, 2 replace game files, 4 files removed, 1 patch (2 records, fits)"},
        {list(*form, "DateList"), "430211", "3 folders, 7 files"},
        {fileList(*form, "CarFile"), "Late War.sve", "files"},
        {fileList(*form, "File1(4)"), "3Channel.txt", "Click a script to load it\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        // gtest evaluates the streamed message only when the check fails, so the second tipOver
        // runs only to show the whole tip.
        EXPECT_TRUE(tipOver(c.list, c.entry).contains(c.plan)) << tipOver(c.list, c.entry).toStdString();
    }
    // Building a plan must not touch the folder.
    EXPECT_EQ(game.snapshot(), before) << "pointing changes nothing";
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(PlanTip, APlanIsMadeAgainOnceTheFolderOrAChoiceChanges)
{
    openDemo({.loadRecord = true});
    const QString planned = tipOver(fileList(*form, "File1(4)"), "4Overlord.txt");
    // Checking Check5 drops the removals from the plan, and unchecking it gives back exactly the
    // first tip, so a plan is made again rather than kept.
    checkBox(*form, "Check5")->setChecked(true);
    EXPECT_FALSE(tipOver(fileList(*form, "File1(4)"), "4Overlord.txt").contains("files removed")) << "no clean-up first";
    checkBox(*form, "Check5")->setChecked(false);
    EXPECT_EQ(tipOver(fileList(*form, "File1(4)"), "4Overlord.txt"), planned);

    // Without Scenario/Fixes and after ShowFolder, the plan no longer has a patch.
    game.remove("Scenario/Fixes");
    form->ShowFolder();
    EXPECT_FALSE(tipOver(fileList(*form, "File1(4)"), "4Overlord.txt").contains("patch"));
}

} // namespace
