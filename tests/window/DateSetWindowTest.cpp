/*
 * Tests the DateList of date sets, which lists the folders under Scenario/DateRelated. A click on
 * a set cleans up, loads the season script the set needs, copies the set's top-level files into
 * the game folder, and records the script and the set. The fixture supplies the game folder, the
 * window, the error reporter and file-failure hooks; PaintedCaptions collects the status texts in
 * order. The tests cover list order, the notice shown without sets, a repeated click, Check5,
 * copies over a name in another case, and refusals or failures that must leave the folder or the
 * record as they were.
 */
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "core/base/GamePath.h"
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>

using DateSetWindow = FormFixture;

namespace {

const std::string record = "Scenario/Autoscripts/Loaded.txt";
// The front line of set 430211 in the demo folder, which a click on row 1 copies.
const std::string march1943 = "Front line, March 1943\r\n";

} // namespace

TEST_F(DateSetWindow, ListsTheSetsInNumericOrderInStepWithTheFolders)
{
    writeDemoGameFolder(game.path());
    game.makeFolder("Scenario/DateRelated/99000");
    game.makeFolder("Scenario/DateRelated/Notes");
    open();

    // The sets sort by number, so 99000 comes before 430000 although it would come after it as
    // text; Notes, which is not a number, comes last.
    EXPECT_EQ(listTexts(list(*form, "DateList")), QStringList({"99000", "430000", "430211", "431101", "440500", "Notes"}));
    EXPECT_TRUE(list(*form, "DateList")->isVisible());
    EXPECT_TRUE(label(*form, "Label2")->isVisible());
    // With sets present, the list and Label2 show and Frame6 is hidden; the next test expects the
    // opposite.
    EXPECT_FALSE(panel(*form, "Frame6")->isVisible());
}

TEST_F(DateSetWindow, WithoutSetsTheNoticeStaysInPlaceOfTheList)
{
    writeDemoGameFolder(game.path(), {.dateSets = false});
    // A plain file in DateRelated is not a set, so the list stays empty.
    game.write("Scenario/DateRelated/about.txt", "only a file\r\n");
    open();

    EXPECT_EQ(list(*form, "DateList")->count(), 0);
    EXPECT_FALSE(list(*form, "DateList")->isVisible());
    EXPECT_FALSE(label(*form, "Label2")->isVisible());
    EXPECT_TRUE(panel(*form, "Frame6")->isVisible());
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(DateSetWindow, AClickLoadsTheSeasonScriptCopiesTheSetAndRecordsIt)
{
    openDemo();
    game.write("old.pcx", "left by another scenario");
    game.write("Scenario/DateRelated/430211/Extra/inner.txt", "a subfolder is not copied");
    PaintedCaptions status(label(*form, "Label1"));

    // Row 1 is 430211 in the order the first test shows; it loads the winter script 43W.txt.
    clickRow(list(*form, "DateList"), 1);

    EXPECT_EQ(status.captions(), QStringList({"Cleaning up.....", "Copying files.....", "Ready"}));
    EXPECT_EQ(label(*form, "Label7")->text(), "43W.txt");
    EXPECT_EQ(label(*form, "Label8")->text(), "430211");
    EXPECT_EQ(game.read(record), "43W.txt\r\n430211\r\n");
    EXPECT_EQ(game.read("front.txt"), march1943);
    EXPECT_EQ(game.read("weather.wsd"), std::string(16, '\x05'));
    // Only the set's own files are copied: neither the subfolder Extra nor the file inside it
    // reaches the game folder.
    EXPECT_FALSE(game.exists("inner.txt"));
    EXPECT_FALSE(game.exists("Extra"));
    EXPECT_FALSE(game.exists("old.pcx")) << "the clean-up ran";
    EXPECT_TRUE(game.exists("snow.pcx")) << "the winter script was loaded";
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(DateSetWindow, ASecondClickOnTheSameSetOnlyCopiesAndRecords)
{
    openDemo();
    clickRow(list(*form, "DateList"), 1);
    game.remove("snow.pcx");
    game.write("front.txt", "changed since");
    game.write("old.pcx", "left by another scenario");
    label(*form, "Label7")->setText(QStringLiteral("something else"));
    PaintedCaptions status(label(*form, "Label1"));

    // The first click ran the full load. The second, on the same set with the same script, shows
    // only "Ready": it skips clean-up and script load but copies the set and rewrites the record
    // and Label7.
    clickRow(list(*form, "DateList"), 1);

    EXPECT_EQ(status.captions(), QStringList({"Ready"}));
    EXPECT_TRUE(game.exists("old.pcx")) << "no clean-up";
    EXPECT_FALSE(game.exists("snow.pcx")) << "no script load";
    EXPECT_EQ(game.read("front.txt"), march1943);
    EXPECT_EQ(game.read(record), "43W.txt\r\n430211\r\n");
    EXPECT_EQ(label(*form, "Label7")->text(), "43W.txt");
}

TEST_F(DateSetWindow, LoadWithoutCleanupKeepsTheGameFolder)
{
    openDemo();
    game.write("old.pcx", "left by another scenario");
    checkBox(*form, "Check5")->setChecked(true);
    PaintedCaptions status(label(*form, "Label1"));

    // Row 3 is 440500, which loads 44S.txt.
    clickRow(list(*form, "DateList"), 3);

    EXPECT_EQ(status.captions(), QStringList({"Copying files.....", "Ready"}));
    EXPECT_TRUE(game.exists("old.pcx"));
    EXPECT_EQ(label(*form, "Label7")->text(), "44S.txt");
    EXPECT_EQ(game.read("front.txt"), "Front line, June 1944\r\n");
    EXPECT_EQ(game.read(record), "44S.txt\r\n440500\r\n");
}

TEST_F(DateSetWindow, CopiesReplaceAFileInAnotherCaseAndFailuresAreListedOnce)
{
    openDemo();
    checkBox(*form, "Check5")->setChecked(true);
    // An existing FRONT.TXT must be written over in place, not joined by a front.txt beside it.
    game.write("FRONT.TXT", "an older front line");
    files.failOnName("weather.wsd");

    clickRow(list(*form, "DateList"), 1);

    EXPECT_EQ(game.read("FRONT.TXT"), march1943);
    EXPECT_FALSE(game.exists("front.txt")) << "no second file differing only in case";
    EXPECT_FALSE(game.exists("weather.wsd"));
    // One report with one detail names the failed file; the rest of the load, the record included,
    // still completes.
    ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
    ASSERT_EQ(reporter.reports()[0].details.size(), 1u);
    EXPECT_EQ(reporter.reports()[0].details[0].file.filename(), "weather.wsd");
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    EXPECT_EQ(game.read(record), "43W.txt\r\n430211\r\n");
}

TEST_F(DateSetWindow, ASetWhoseNameIsNoNumberIsRefusedAndNothingChanges)
{
    writeDemoGameFolder(game.path());
    game.write("Scenario/DateRelated/Winter/front.txt", "Front line, some winter\r\n");
    open();
    const auto before = game.snapshot();
    const QString loaded = label(*form, "Label7")->text();

    // Row 4 is Winter, listed after the four numbered sets.
    clickRow(list(*form, "DateList"), 4);

    EXPECT_NE(reporter.all().find("Winter"), std::string::npos) << reporter.all();
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_EQ(label(*form, "Label7")->text(), loaded);
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
}

TEST_F(DateSetWindow, AMissingSeasonScriptIsRefusedBeforeAnythingIsDeleted)
{
    openDemo();
    game.remove("Scenario/Autoscripts/44S.txt");
    game.write("old.pcx", "left by another scenario");
    const auto before = game.snapshot();

    clickRow(list(*form, "DateList"), 3);

    // An unchanged snapshot shows that even old.pcx survived, so the refusal comes before any
    // clean-up.
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_NE(reporter.all().find("44S.txt"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label7")->text(), "");
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
}

TEST_F(DateSetWindow, WhenTheRecordCannotBeWrittenTheDisplaysKeepWhatItSays)
{
    openDemo({.loadRecord = true});
    checkBox(*form, "Check5")->setChecked(true);
    files.failOnName("Loaded.txt");

    clickRow(list(*form, "DateList"), 1);

    EXPECT_EQ(game.read("front.txt"), march1943) << "the set was still copied";
    // The record still holds what openDemo wrote with loadRecord, and the displays follow it
    // rather than the set just clicked.
    EXPECT_EQ(game.read(record), "3Channel.txt\r\n\r\n");
    EXPECT_EQ(label(*form, "Label7")->text(), "3Channel.txt");
    EXPECT_EQ(label(*form, "Label8")->text(), "");
    EXPECT_NE(reporter.all().find("Loaded.txt"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
}

TEST_F(DateSetWindow, AScriptThatCannotBeReadStopsTheLoadBeforeTheSetIsCopied)
{
    openDemo();
    files.failReadOf("43W.txt");

    clickRow(list(*form, "DateList"), 1);

    EXPECT_FALSE(game.exists("front.txt"));
    // The load stops with the record at two empty lines and no front.txt copied.
    EXPECT_EQ(game.read(record), "\r\n\r\n");
    EXPECT_EQ(label(*form, "Label7")->text(), "");
    EXPECT_NE(reporter.all().find("43W.txt"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
}
