/*
 * Tests loading a career save by clicking a row of the CarFile list: which season script and date
 * set a load picks, the status captions in order, what Label3, Label7 and Label8 show, and what
 * the record file holds. The fixture supplies the game folder (game), the window (form) and the
 * error reporter; openDemo writes the demo folder and opens the window. PaintedCaptions collects
 * the status texts as they are painted, and LoadState samples two widgets at each of those paints.
 * The options Check1 and Check5, hovering over rows, and broken saves or missing scripts are
 * covered too.
 */
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "core/base/GamePath.h"
#include "support/FormFixture.h"

#include "DemoFiles.h"

#include <QCheckBox>
#include <QEvent>
#include <QListWidget>
#include <QTest>

#include <vector>

using CareerLoadWindow = FormFixture;

namespace {

// The record holds the script name and the date set path, each ending in CRLF; without a set, the
// set line is left empty.
const std::string record = "Scenario/Autoscripts/Loaded.txt";

// At each status text painted: whether the save list was shown and the chat loader enabled.
class LoadState : public QObject {
public:
    // Watches paints of the status label only; the other two widgets are sampled, not watched. All
    // three must outlive this object.
    LoadState(QLabel* status, QWidget* saveList, QWidget* chatLoader)
        : status_(status), saveList_(saveList), chatLoader_(chatLoader)
    {
        status_->installEventFilter(this);
    }
    // Both vectors are filled in step, one entry per paint, so index i of each belongs to the same
    // paint.
    std::vector<bool> saveListShown;
    std::vector<bool> chatLoaderEnabled;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == status_ && event->type() == QEvent::Paint) {
            saveListShown.push_back(saveList_->isVisible());
            chatLoaderEnabled.push_back(chatLoader_->isEnabled());
        }
        // Returning false lets every paint go on to the label.
        return false;
    }

private:
    QLabel* status_;
    QWidget* saveList_;
    QWidget* chatLoader_;
};

} // namespace

TEST_F(CareerLoadWindow, EachSaveLoadsItsSeasonScriptAndTheLatestEarlierDateSet)
{
    // The list row, the date Label3 shows, the script name as Label7 shows it, the date set folder
    // expected, and the contents of that set's front.txt.
    struct Case {
        int row;
        const char* date;
        const char* script;
        const char* dateSet;
        const char* frontLine;
    };
    const std::vector<Case> cases{
        {0, "March  12,  1943", "43W.TXT", "430000", "Front line, January 1943\r\n"},
        {1, "November  5,  1943", "43S.TXT", "430211", "Front line, March 1943\r\n"},
        {2, "June  21,  1944", "44S.TXT", "440500", "Front line, June 1944\r\n"},
    };
    // Opened once; the three loads run one after another on the same window.
    openDemo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Written again in every round so that each load's clean-up is seen removing it.
        game.write("old.pcx", "left by another scenario");
        // Created per case, so only the captions of this click are collected.
        PaintedCaptions status(label(*form, "Label1"));

        clickRow(fileList(*form, "CarFile"), c.row);

        // Label8 and the record hold the full path of the set in the game folder, not just its
        // name.
        const QString setPath = QString::fromStdString(utf8Name(game / "Scenario" / "DateRelated" / c.dateSet));
        EXPECT_EQ(status.captions(), QStringList({"Cleaning up.....", "Loading the stuff!", "Ready"}));
        EXPECT_EQ(label(*form, "Label3")->text(), c.date);
        EXPECT_EQ(label(*form, "Label7")->text(), c.script);
        EXPECT_EQ(label(*form, "Label8")->text(), setPath);
        EXPECT_EQ(game.read(record), std::string(c.script) + "\r\n" + setPath.toStdString() + "\r\n");
        EXPECT_EQ(game.read("front.txt"), c.frontLine);
        EXPECT_FALSE(game.exists("old.pcx")) << "the clean-up ran";
        EXPECT_TRUE(game.exists("campaign.txt")) << "the season script was loaded";
    }
    // None of the three loads may report a problem.
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(CareerLoadWindow, TheSaveListIsHiddenAndTheChatLoaderDisabledWhileLoading)
{
    openDemo();
    // Written after the window opened, so the list shows this save only if it is read again after
    // the load.
    game.write("Savedata/New Career.sve", makeCareerSave(1944, 0, 1));
    // Label11 starts disabled, so if it is enabled at the end, the load did it.
    ASSERT_FALSE(label(*form, "Label11")->isEnabled());
    LoadState state(label(*form, "Label1"), fileList(*form, "CarFile"), label(*form, "Label11"));

    clickRow(fileList(*form, "CarFile"), 0);

    // Without any paint, the all-false comparisons below would pass on empty vectors.
    ASSERT_FALSE(state.saveListShown.empty());
    // At every status paint during the load the list was hidden and Label11 disabled; once the
    // load ends, both are back.
    EXPECT_EQ(state.saveListShown, std::vector<bool>(state.saveListShown.size(), false));
    EXPECT_EQ(state.chatLoaderEnabled, std::vector<bool>(state.chatLoaderEnabled.size(), false));
    EXPECT_TRUE(fileList(*form, "CarFile")->isVisible());
    EXPECT_TRUE(label(*form, "Label11")->isEnabled());
    EXPECT_TRUE(listTexts(fileList(*form, "CarFile")).contains(QStringLiteral("New Career.sve")))
        << "the save list was read again";
}

TEST_F(CareerLoadWindow, WithoutCopyToClipboardTheSetIsChosenButNotCopied)
{
    openDemo();
    // With Check1 off no front.txt is copied, yet row 2 still picks 440500 and records it.
    checkBox(*form, "Check1")->setChecked(false);

    clickRow(fileList(*form, "CarFile"), 2);

    const std::string setPath = utf8Name(game / "Scenario" / "DateRelated" / "440500");
    EXPECT_FALSE(game.exists("front.txt"));
    EXPECT_EQ(label(*form, "Label8")->text().toStdString(), setPath);
    EXPECT_EQ(game.read(record), "44S.TXT\r\n" + setPath + "\r\n");
}

TEST_F(CareerLoadWindow, LoadWithoutCleanupKeepsTheGameFolder)
{
    openDemo();
    game.write("old.pcx", "left by another scenario");
    // Check5 skips the clean-up: the "Cleaning up....." caption is missing and old.pcx survives.
    checkBox(*form, "Check5")->setChecked(true);
    PaintedCaptions status(label(*form, "Label1"));

    clickRow(fileList(*form, "CarFile"), 0);

    EXPECT_EQ(status.captions(), QStringList({"Loading the stuff!", "Ready"}));
    EXPECT_TRUE(game.exists("old.pcx"));
    EXPECT_EQ(label(*form, "Label7")->text(), "43W.TXT");
}

TEST_F(CareerLoadWindow, WithoutDateSetsNothingIsCopiedAndTheSetIsRecordedEmpty)
{
    // With no date sets the script still loads, but Label8 and the set line of the record stay
    // empty.
    openDemo({.dateSets = false});

    clickRow(fileList(*form, "CarFile"), 0);

    EXPECT_EQ(label(*form, "Label7")->text(), "43W.TXT");
    EXPECT_EQ(label(*form, "Label8")->text(), "");
    EXPECT_EQ(game.read(record), "43W.TXT\r\n\r\n");
    EXPECT_FALSE(game.exists("front.txt"));
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(CareerLoadWindow, TheDateListComparesScriptNamesWithCase)
{
    openDemo();
    // The save at row 0 shows its script as "43W.TXT", while row 1 of the date list brings
    // "43W.txt". The captions show clean-up and copying, so the two names count as different
    // scripts.
    clickRow(fileList(*form, "CarFile"), 0);
    PaintedCaptions status(label(*form, "Label1"));

    clickRow(list(*form, "DateList"), 1);

    EXPECT_EQ(status.captions(), QStringList({"Cleaning up.....", "Copying files.....", "Ready"}));
    EXPECT_EQ(label(*form, "Label7")->text(), "43W.txt");
}

TEST_F(CareerLoadWindow, HoverShowsTheDateOfTheRowUnderThePointerReadAfresh)
{
    openDemo();
    FileListBox* saves = fileList(*form, "CarFile");
    // Moves the pointer to the centre of a row, in viewport coordinates.
    const auto hover = [&](int row) { moveMouse(saves->viewport(), saves->visualItemRect(saves->item(row)).center()); };
    // Kept to show at the end that hovering changed no file.
    const auto before = game.snapshot();
    PaintedCaptions status(label(*form, "Label1"));

    hover(1);
    EXPECT_EQ(label(*form, "Label3")->text(), "November  5,  1943");
    hover(2);
    EXPECT_EQ(label(*form, "Label3")->text(), "June  21,  1944");

    // A point 8 pixels below the last row hits no row.
    moveMouse(saves->viewport(), QPoint(5, saves->visualItemRect(saves->item(2)).bottom() + 8));
    EXPECT_EQ(label(*form, "Label3")->text(), "June  21,  1944") << "below the last row nothing changes";

    // The save at row 2 is rewritten and read again on hover: month 4 and day 7 show as May 8, so
    // both count from zero.
    game.write("Savedata/Late War.sve", makeCareerSave(1945, 4, 7));
    hover(2);
    EXPECT_EQ(label(*form, "Label3")->text(), "May  8,  1945");

    game.write("Savedata/Late War.sve", std::string(7859, '\x01'));
    hover(2);
    EXPECT_EQ(label(*form, "Label3")->text(), "May  8,  1945") << "a save too short leaves the date as it was";

    // Restores the original bytes, after which the folder must match the snapshot, so hovering
    // wrote nothing. No status caption and an empty Label7 show that no load started.
    game.write("Savedata/Late War.sve", before.at("Savedata/Late War.sve"));
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_TRUE(status.captions().isEmpty());
    EXPECT_EQ(label(*form, "Label7")->text(), "");
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(CareerLoadWindow, HoverOnAScrolledListShowsTheVisibleRow)
{
    writeDemoGameFolder(game.path());
    // Twelve saves, Z10 to Z21, for July 1944 on days 0 to 11, make the list long enough to
    // scroll.
    for (int day = 0; day < 12; ++day)
        game.write("Savedata/Z" + std::to_string(10 + day) + ".sve", makeCareerSave(1944, 6, day));
    // open, not openDemo, since the folder has already been written.
    open();
    FileListBox* saves = fileList(*form, "CarFile");
    const int last = saves->count() - 1;
    saves->scrollToBottom();
    // In a scrolled list, the point near the top-left corner falls on a row after the first.
    ASSERT_GT(saves->indexAt(QPoint(5, 5)).row(), 0) << "the list must be scrolled for this test";

    // Real pointer input, as the window system delivers it.
    QTest::mouseMove(saves->viewport(), saves->visualItemRect(saves->item(last)).center());

    // July 12 is day 11 counted from zero, the date of Z21.sve.
    EXPECT_EQ(label(*form, "Label3")->text(), "July  12,  1944");
}

TEST_F(CareerLoadWindow, ASaveTooShortIsRefusedBeforeAnythingChanges)
{
    writeDemoGameFolder(game.path());
    // The same too-short content as in the hover test.
    game.write("Savedata/Broken.sve", std::string(7859, '\x01'));
    open();
    game.write("old.pcx", "left by another scenario");
    // Enabled by hand so the test can see the refusal leave it enabled.
    label(*form, "Label11")->setEnabled(true);
    const auto before = game.snapshot();
    // The broken save must be row 0 for the click below to hit it.
    ASSERT_EQ(fileList(*form, "CarFile")->entry(0), "Broken.sve");

    clickRow(fileList(*form, "CarFile"), 0);

    // An unchanged snapshot shows that old.pcx was not cleaned up and no record was written.
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_NE(reporter.all().find("Broken.sve"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label7")->text(), "");
    EXPECT_EQ(label(*form, "Label3")->text(), "");
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    EXPECT_TRUE(fileList(*form, "CarFile")->isVisible());
    EXPECT_TRUE(label(*form, "Label11")->isEnabled());
}

TEST_F(CareerLoadWindow, AMissingSeasonScriptIsRefusedBeforeAnythingIsDeleted)
{
    openDemo();
    game.remove("Scenario/Autoscripts/44S.txt");
    game.write("old.pcx", "left by another scenario");
    const auto before = game.snapshot();

    clickRow(fileList(*form, "CarFile"), 2);

    EXPECT_EQ(game.snapshot(), before);
    // The report names the script as the save spells it, 44S.TXT.
    EXPECT_NE(reporter.all().find("44S.TXT"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label7")->text(), "");
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    EXPECT_TRUE(fileList(*form, "CarFile")->isVisible());
    EXPECT_TRUE(label(*form, "Label11")->isEnabled());
}
