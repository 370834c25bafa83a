/*
 * Tests what opening the main window does with a game folder. It creates or reads the load record,
 * fills the labels and lists from it, and collects every start-up problem into a single report
 * while still finishing start-up. A stock game is offered its scenario store in one question, and
 * a load that a crash cut short is undone before the folder is shown. Most tests write the demo
 * folder, alter it, call open() and then check the reporter, the files and the controls.
 */
#include "core/operations/LoadingRoad.h"
#include "core/operations/GameUndoRules.h"
#include "core/undo/UndoRecorder.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "support/FormFixture.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMenu>

namespace fs = std::filesystem;

using StartUp = FormFixture;

namespace {

// Start-up went on past its problems to its last steps: the tips and the date list were set.
void expectStartUpFinished(const VelkForm& form, int dateSets)
{
    // The tips text and the date list are the last steps; dateSets is 4 for the demo folder and 0
    // where it has none.
    EXPECT_TRUE(label(form, "Label21")->text().startsWith(QStringLiteral("If you have the Groundstart box checked")));
    EXPECT_EQ(list(form, "DateList")->count(), dateSets);
}

} // namespace

TEST_F(StartUp, FirstStartCreatesTheLoadRecordWithTwoEmptyLines)
{
    openDemo({.loadRecord = false});

    // A missing record is created as two empty CRLF lines, so both labels start empty.
    EXPECT_EQ(game.read("Scenario/Autoscripts/Loaded.txt"), "\r\n\r\n");
    EXPECT_EQ(label(*form, "Label7")->text(), "");
    EXPECT_EQ(label(*form, "Label8")->text(), "");
    // The window works in the game folder and its scenario store: it names the one and lists the
    // scripts of the other.
    EXPECT_EQ(form->StatusMenu()->actions().front()->text(), "Game folder: " + QString::fromStdString(game.path().string()));
    EXPECT_EQ(listTexts(fileList(*form, "File1(4)")),
              QStringList({"3Channel.txt", "41Bulge.txt", "43S.txt", "43W.txt", "44S.txt", "44W.txt", "4Overlord.txt"}));
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(StartUp, ShowsTheLastLoadFromTheRecordAndPointsTheListsAtTheirFolders)
{
    writeDemoGameFolder(game.path());
    // The record is read as written: line one goes to Label7 and line two to Label8.
    game.write("Scenario/Autoscripts/Loaded.txt", "4Overlord.txt\r\n430211\r\n");
    open();

    EXPECT_EQ(label(*form, "Label7")->text(), "4Overlord.txt");
    EXPECT_EQ(label(*form, "Label8")->text(), "430211");
    EXPECT_EQ(listTexts(fileList(*form, "File1(4)")),
              QStringList({"3Channel.txt", "41Bulge.txt", "43S.txt", "43W.txt", "44S.txt", "44W.txt", "4Overlord.txt"}));
    EXPECT_EQ(listTexts(fileList(*form, "CarFile")), QStringList({"Kestrel Squadron.sve", "Lark Group.sve", "Late War.sve"}));
    EXPECT_FALSE(control<QLabel>(*form, "Image1")->pixmap().isNull());
    EXPECT_FALSE(form->windowIcon().isNull());
    // Reading the record at start-up leaves its bytes unchanged.
    EXPECT_EQ(game.read("Scenario/Autoscripts/Loaded.txt"), "4Overlord.txt\r\n430211\r\n");
}

TEST_F(StartUp, ARecordOfOneLineCountsTheMissingLineAsEmpty)
{
    writeDemoGameFolder(game.path());
    // A record without a line end counts as one line, so Label8 is left empty.
    game.write("Scenario/Autoscripts/Loaded.txt", "3Channel.txt");
    open();

    EXPECT_EQ(label(*form, "Label7")->text(), "3Channel.txt");
    EXPECT_EQ(label(*form, "Label8")->text(), "");
}

TEST_F(StartUp, ReportsEveryMissingRequiredItemAtOnceAndStillOpens)
{
    writeDemoGameFolder(game.path());
    // Four required items are removed at once, so the check can see that they come back together
    // in one report.
    for (const char* item : {"vkpic", "Savedata", "Scenario/my.ico", "Scenario/VK.ini"})
        game.remove(item);
    open();

    ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
    const std::string told = reporter.all();
    for (const char* item : {"vkpic", "Savedata", "my.ico", "VK.ini"})
        EXPECT_NE(told.find(item), std::string::npos) << item;
    // Start-up still finishes, but Image1 has no picture because vkpic is gone and CarFile is
    // empty because Savedata is gone.
    expectStartUpFinished(*form, 4);
    EXPECT_TRUE(control<QLabel>(*form, "Image1")->pixmap().isNull());
    EXPECT_EQ(fileList(*form, "CarFile")->count(), 0);
}

TEST_F(StartUp, AStockGameIsOfferedItsStoreInOneNoticeAndMakingItCanBeUndone)
{
    // The folder holds only eaw.ini at first. The question is declined in one pass and accepted in
    // the other, and each pass sees exactly one report, which names the Scenario folder and
    // Autoscripts.
    for (const bool make : {false, true}) {
        SCOPED_TRACE(make ? "made" : "declined");
        game.write("eaw.ini", "[Options]\r\n");
        reporter.clear();
        reporter.answer = make;
        open();

        ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
        const std::string told = reporter.all();
        EXPECT_NE(told.find("Scenario\""), std::string::npos) << told;
        EXPECT_NE(told.find("Autoscripts"), std::string::npos) << told;
        // The record exists only when the store was made, and the window icon falls back to its
        // own.
        EXPECT_EQ(game.exists("Scenario/Autoscripts/Loaded.txt"), make);
        EXPECT_FALSE(form->windowIcon().isNull());
        expectStartUpFinished(*form, 0);
        // Undo takes the made store away again; when the question was declined, Scenario must not
        // exist either.
        form->UndoLastChange();
        EXPECT_FALSE(game.exists("Scenario"));
    }
}

TEST_F(StartUp, APictureThatIsNotAnImageIsReported)
{
    writeDemoGameFolder(game.path());
    // Text where the picture should be is reported by name, and Image1 stays empty.
    game.write("vkpic", "not a picture");
    open();

    EXPECT_NE(reporter.all().find("vkpic"), std::string::npos) << reporter.all();
    EXPECT_TRUE(control<QLabel>(*form, "Image1")->pixmap().isNull());
}

TEST_F(StartUp, DateSetsThatCannotBeListedAreReported)
{
    GameFolder outside;
    outside.write("430211/front.txt", "Front line");
    writeDemoGameFolder(game.path());
    game.remove("Scenario/DateRelated");
    // DateRelated is replaced by a link to a folder outside the game folder, and start-up must
    // report DateRelated.
    fs::create_directory_symlink(outside.path(), game / "Scenario/DateRelated");
    open();

    EXPECT_NE(reporter.all().find("DateRelated"), std::string::npos) << reporter.all();
}

TEST_F(StartUp, WithoutDateSetsTheNoticeStaysAndTheDateListIsHidden)
{
    openDemo({.dateSets = false});

    // Without date sets the Frame6 notice stays, the date list and Label2 are hidden, Label8
    // remains and the online page stays closed.
    EXPECT_TRUE(panel(*form, "Frame6")->isVisible());
    EXPECT_FALSE(list(*form, "DateList")->isVisible());
    EXPECT_FALSE(label(*form, "Label2")->isVisible());
    EXPECT_TRUE(label(*form, "Label8")->isVisible());
    EXPECT_FALSE(panel(*form, "Frame4")->isVisible());
}

TEST_F(StartUp, TheTipsTextHasItsFourSentencesWithTheirBlankLines)
{
    openDemo();

    // Four sentences with CRLF ends, a blank line after the first and after the third, and no line
    // end after the last.
    EXPECT_EQ(label(*form, "Label21")->text().toStdString(),
              "If you have the Groundstart box checked then if you host an online game it will be a groundstart.\r\n"
              "\r\n"
              "If you have the No AIs box checked, then if you host there will be no additional AIs.\r\n"
              "If you set additional AIs, they can cause online games to be laggy.\r\n"
              "\r\n"
              "Click in the panel to hide it and save the eaw.ini file.");
}

TEST_F(StartUp, ARecordThatCannotBeCreatedIsReportedAndTheWindowStillOpens)
{
    writeDemoGameFolder(game.path(), {.loadRecord = false});
    // Only writes to Loaded.txt fail, so start-up reaches its later steps.
    files.failOnName("Loaded.txt");
    open();

    EXPECT_NE(reporter.all().find("Loaded.txt"), std::string::npos) << reporter.all();
    EXPECT_FALSE(game.exists("Scenario/Autoscripts/Loaded.txt"));
    // The side file named after the record must not be left behind either.
    EXPECT_FALSE(game.exists("Scenario/Autoscripts/.Loaded.txt.velk-tmp"));
    EXPECT_EQ(label(*form, "Label7")->text(), "");
    expectStartUpFinished(*form, 4);
}

TEST_F(StartUp, TheWindowShowsTheIconOfTheGameFolderOrElseItsOwn)
{
    writeDemoGameFolder(game.path());
    open();
    // my.ico gives a single 32 by 32 size; without it, the window's own icon has every size from
    // 16 to 256.
    EXPECT_EQ(form->windowIcon().availableSizes(), QList<QSize>({QSize(32, 32)})) << "my.ico";

    game.remove("Scenario/my.ico");
    open();
    // The second open reads the folder again without my.ico.
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

TEST_F(StartUp, AChangeCutShortIsPutRightBeforeTheFolderIsShown)
{
    writeDemoGameFolder(game.path(), {.loadRecord = true});
    const auto before = game.snapshot();
    const LoadPlaces places{game.path(), game / "Scenario"};
    {
        // The load runs directly on a file layer that throws ProgramCrash at its twelfth counted
        // change, with bookkeeping writes counted too, so the folder is left half changed.
        FaultyFileSystem crashing;
        crashing.countBookkeeping(true);
        crashing.crashAtChange(12);
        UndoRecorder recorder(crashing, gameUndoRules(crashing, places), "load of 4Overlord.txt");
        RoadObserver quiet;
        EXPECT_THROW(loadDirectScript(recorder, places, "4Overlord.txt", true, quiet), ProgramCrash);
    }
    // This guards the test itself: without a partial change the repair below would prove nothing.
    ASSERT_TRUE(game.snapshot() != before) << "the load changed nothing before it was cut short";

    open();

    ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
    EXPECT_NE(reporter.all().find("load of 4Overlord.txt had been cut short"), std::string::npos) << reporter.all();
    auto now = game.snapshot();
    // The .velk-lock entry is taken out before comparing, since the snapshot before the load has
    // none.
    now.erase(".velk-lock");
    EXPECT_TRUE(now == before) << "the folder is not as before the load";
    EXPECT_EQ(listTexts(fileList(*form, "CarFile")), QStringList({"Kestrel Squadron.sve", "Lark Group.sve", "Late War.sve"}));
    // After the repair, the script list selects the script that the record names.
    EXPECT_EQ(fileList(*form, "File1(4)")->currentItem()->text(), label(*form, "Label7")->text());
}
