/*
 * Drives the scenario window by clicking a script row in the File1(4) list, then checks what the
 * click left behind. The checks cover the captions painted on Label1, the labels, the files in the
 * game folder, the Loaded.txt record and the reporter. Each test covers one case: a full load,
 * patching, the Check5 and Check1 switches, a script gone from disk, and writes that fail. Each
 * PaintedCaptions recorder is made before the click so that it sees every caption the load paints.
 */
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "core/loading/LoadRecord.h"
#include "support/FormFixture.h"

#include "DemoFiles.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

class DirectSelection : public FormFixture {
protected:
    void clickScript(const QString& name)
    {
        // Finds the row by its shown text. A failed ASSERT here ends only this helper, so the
        // test's own checks after the call still run and report.
        const int row = int(listTexts(fileList(*form, "File1(4)")).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString() << " is not offered";
        clickRow(fileList(*form, "File1(4)"), row);
    }

    // The tests expect the script name followed by two CRLF pairs, with the second line left empty
    // when no date set is named.
    std::string record() const { return game.read("Scenario/Autoscripts/Loaded.txt"); }
};

TEST_F(DirectSelection, AClickCleansLoadsShowsAndRecordsTheScript)
{
    openDemo({.loadRecord = true});
    // Label8 is given text first, so the test can see that a load clears it.
    label(*form, "Label8")->setText(QStringLiteral("an earlier date set"));
    PaintedCaptions status(label(*form, "Label1"));

    clickScript(QStringLiteral("3Channel.txt"));

    // Exactly three captions, in order: cleaning comes before copying, and the load ends on Ready.
    EXPECT_EQ(status.changes(), QStringList({"Cleaning up.....", "Copying files.....", "Ready"}));
    EXPECT_EQ(label(*form, "Label7")->text(), "3Channel.txt");
    EXPECT_TRUE(label(*form, "Label8")->text().isEmpty());
    EXPECT_EQ(label(*form, "Label13")->text(), "3Channel.txt");
    EXPECT_EQ(record(), "3Channel.txt\r\n\r\n");
    // mypic and misn43.dat are present in the demo, as the Check5 test shows, and this load is
    // expected to remove them.
    EXPECT_FALSE(game.exists("mypic")) << "cleaned up first";
    EXPECT_FALSE(game.exists("misn43.dat"));
    // misn40.dat must match the copy under Scenario/Common byte for byte.
    EXPECT_EQ(game.read("misn40.dat"), game.read("Scenario/Common/misn40.dat"));
    for (const char* loaded : {"campaign.txt", "pnames.str", "terrain.ter", "grass.pcx"})
        EXPECT_TRUE(game.exists(loaded)) << loaded;
    EXPECT_EQ(game.read("terrain.ter"), game.read("Scenario/Maps/Summer/terrain.ter"));
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(DirectSelection, PatchesAreApplied)
{
    openDemo();
    // The executable's bytes are kept so that the patched copy can be compared with them.
    const std::string before = game.read("eaw.exe");

    clickScript(QStringLiteral("4Overlord.txt"));

    const std::string after = game.read("eaw.exe");
    // The patch must overwrite bytes in place, so the size stays the same.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(100, 3), "\x01\x02\x03");
    EXPECT_EQ(after.substr(2000, 5), "RANGE");
    EXPECT_FALSE(game.exists("range.ldr"));
}

TEST_F(DirectSelection, LoadWithoutCleanupKeepsWhatIsThereAndNeverShowsCleaning)
{
    openDemo();
    // Checking Check5 skips the clean-up, so the files from the earlier state stay in the folder.
    click(checkBox(*form, "Check5"));
    ASSERT_TRUE(checkBox(*form, "Check5")->isChecked());
    // Label8 is given text here so the test can see that the load clears it.
    label(*form, "Label8")->setText(QStringLiteral("431101"));
    PaintedCaptions status(label(*form, "Label1"));

    clickScript(QStringLiteral("41Bulge.txt"));

    // Only two captions: no Cleaning up step is painted.
    EXPECT_EQ(status.changes(), QStringList({"Copying files.....", "Ready"}));
    EXPECT_TRUE(game.exists("mypic"));
    EXPECT_TRUE(game.exists("misn43.dat"));
    EXPECT_TRUE(game.exists("snow.pcx"));
    EXPECT_EQ(label(*form, "Label8")->text(), "") << "the record names no date set";
    EXPECT_EQ(record(), "41Bulge.txt\r\n\r\n");
}

TEST_F(DirectSelection, CopyToClipboardDecidesWhetherTheScriptNameIsOffered)
{
    openDemo();
    label(*form, "Label13")->setText(QStringLiteral("old name"));
    // Check1 starts checked, so this click unchecks it and Label13 is expected to be cleared
    // instead of showing the name. The second click checks it again.
    click(checkBox(*form, "Check1"));
    ASSERT_FALSE(checkBox(*form, "Check1")->isChecked());

    clickScript(QStringLiteral("43S.txt"));
    EXPECT_TRUE(label(*form, "Label13")->text().isEmpty());

    click(checkBox(*form, "Check1"));
    clickScript(QStringLiteral("43S.txt"));
    EXPECT_EQ(label(*form, "Label13")->text(), "43S.txt");
    EXPECT_EQ(label(*form, "Label7")->text(), "43S.txt");
}

TEST_F(DirectSelection, AMissingScriptIsRefusedBeforeAnythingIsDeleted)
{
    openDemo({.loadRecord = true});
    // The file is removed after the list was filled, so the row is still offered while the script
    // itself is gone.
    game.remove("Scenario/Autoscripts/44W.txt");
    const auto before = game.snapshot();
    PaintedCaptions status(label(*form, "Label1"));

    clickScript(QStringLiteral("44W.txt"));

    ASSERT_EQ(reporter.reports().size(), 1u);
    EXPECT_NE(reporter.all().find("44W.txt"), std::string::npos);
    // The folder must be unchanged, and no file operation may have run at all.
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_EQ(files.changes(), 0);
    EXPECT_FALSE(status.captions().contains(QStringLiteral("Cleaning up.....")));
    EXPECT_FALSE(status.captions().contains(QStringLiteral("Copying files.....")));
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    // Label7 keeps the script named by the earlier record.
    EXPECT_EQ(label(*form, "Label7")->text(), "3Channel.txt");
}

TEST_F(DirectSelection, SkippedPartsAreToldOnceAndTheLoadIsStillRecorded)
{
    openDemo();
    // Only grass.pcx fails. It is reported once, while the other files still land and the record
    // is still written.
    files.failOnName("grass.pcx");

    clickScript(QStringLiteral("3Channel.txt"));

    ASSERT_EQ(reporter.reports().size(), 1u);
    EXPECT_NE(reporter.all().find("grass.pcx"), std::string::npos);
    EXPECT_TRUE(game.exists("terrain.ter"));
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    EXPECT_EQ(record(), "3Channel.txt\r\n\r\n");
}

TEST_F(DirectSelection, WhileTheRecordCannotBeWrittenLabel7KeepsShowingWhatItSays)
{
    openDemo({.loadRecord = true});
    // Writing Loaded.txt fails, so the record keeps its earlier content. Label7 keeps that content
    // too, even though the new script's files were copied.
    files.failOnName("Loaded.txt");

    clickScript(QStringLiteral("41Bulge.txt"));

    EXPECT_EQ(record(), "3Channel.txt\r\n\r\n");
    EXPECT_EQ(label(*form, "Label7")->text(), "3Channel.txt");
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    EXPECT_TRUE(game.exists("snow.pcx")) << "the files were loaded all the same";
    EXPECT_EQ(reporter.reports().size(), 2u) << "the clean-up and the load each tell: " << reporter.all();
}

} // namespace
