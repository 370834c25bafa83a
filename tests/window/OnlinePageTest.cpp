/*
 * Tests the online page of the main window, which Label20 opens over the main page. The page saves
 * two switches into eaw.ini through Label23, and it passes script and AI file names between
 * players through the clipboard. Each test opens the demo folder, replaces eaw.ini with a known
 * text and opens the page, then acts on named controls. The fixture's game folder, its
 * fault-injecting file layer and the reporter that collects messages let each test check the files
 * and what the player was told. A received script is taken into Label10 when the mouse moves over
 * it and loaded by Label11, and every load is recorded in Loaded.txt.
 */
#include "support/FormFixture.h"

#include "window/controls/ClickLabel.h"
#include "window/FormLook.h"
#include "window/platform/Clipboard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>

namespace {

// The text has CRLF line ends but none after its last line, a lower-case startonground key
// followed by a "; host" comment, and NoAI in two sections. This lets a save show how keys are
// matched, rewritten and ended. The PlayerName value holds bytes outside ASCII that must come back
// unchanged.
const std::string demoIni =
    "[Display]\r\nWidth=800\r\n[Network]\r\nPlayerName=J\xF6rg \xFF\r\nstartonground=1 ; host\r\n"
    "NoAI=0\r\nPort=2300\r\n[Sound]\r\nNoAI=0\r\nMusic=1";

class OnlinePage : public FormFixture {
protected:
    // eaw.ini is written after openDemo so it replaces whatever the demo folder held, and before
    // the click so the page reads demoIni when it opens.
    void openPage()
    {
        openDemo();
        game.write("eaw.ini", demoIni);
        click(label(*form, "Label20"));
    }

    // The record is two CRLF-ended lines, the script name and then the date set, so a record with
    // nothing loaded reads "\r\n\r\n".
    std::string record() const { return game.read("Scenario/Autoscripts/Loaded.txt"); }
};

TEST_F(OnlinePage, OpensOverTheMainPageAndSavesBothSwitches)
{
    openPage();
    EXPECT_TRUE(panel(*form, "Frame4")->isVisible());
    EXPECT_EQ(panel(*form, "Frame4")->pos(), QPoint(twips(100, 30, 0, 0).topLeft()));
    EXPECT_TRUE(reporter.empty()) << reporter.all();

    // Check2 drives StartOnGround and Check3 drives NoAI; Label23 saves them.
    checkBox(*form, "Check2")->setChecked(false);
    checkBox(*form, "Check3")->setChecked(true);
    click(label(*form, "Label23"));

    // Traced from demoIni: "startonground=1 ; host" becomes "StartOnGround=0", with the key's case
    // and the comment replaced. NoAI becomes 1 in both [Network] and [Sound]. Width, Port and the
    // PlayerName bytes stay as they were, and a CRLF is added after the final "Music=1".
    EXPECT_EQ(game.read("eaw.ini"),
              "[Display]\r\nWidth=800\r\n[Network]\r\nPlayerName=J\xF6rg \xFF\r\nStartOnGround=0\r\n"
              "NoAI=1\r\nPort=2300\r\n[Sound]\r\nNoAI=1\r\nMusic=1\r\n");
    // Saving keeps the page open; only Label24 and Label21 close it.
    EXPECT_TRUE(panel(*form, "Frame4")->isVisible());
    EXPECT_TRUE(reporter.empty()) << reporter.all();

    // A second save works on the file as the first left it.
    checkBox(*form, "Check2")->setChecked(true);
    click(label(*form, "Label23"));
    // The second save starts from the text the first one wrote, so StartOnGround turns to 1 while
    // NoAI keeps the 1 from the first save, because Check3 is still checked.
    EXPECT_NE(game.read("eaw.ini").find("\r\nStartOnGround=1\r\nNoAI=1\r\n"), std::string::npos);
}

TEST_F(OnlinePage, FailedSaveLeavesEawIniWholeAndIsTold)
{
    // One pass cuts a write off halfway and the other makes the rename fail. Either way eaw.ini
    // must still read exactly as demoIni, and the report must name the file.
    for (const bool halfway : {true, false}) {
        SCOPED_TRACE(halfway ? "disk full halfway" : "file held by the game");
        openPage();
        files.breakWritesHalfway(halfway);
        files.breakRenames(!halfway);
        checkBox(*form, "Check3")->setChecked(true);
        click(label(*form, "Label23"));

        EXPECT_EQ(game.read("eaw.ini"), demoIni);
        EXPECT_NE(reporter.all().find("eaw.ini"), std::string::npos) << reporter.all();
        EXPECT_TRUE(panel(*form, "Frame4")->isVisible());
        // Faults and reports are reset at the end of each pass so the next pass meets only its own
        // fault.
        files.breakWritesHalfway(false);
        files.breakRenames(false);
        reporter.clear();
    }
}

TEST_F(OnlinePage, UnreadableEawIniOpensThePageButIsNeverOverwritten)
{
    // Whether eaw.ini is missing or cannot be read, the page still opens and reports the file. A
    // later save reports again, and it must neither create the missing file nor overwrite the
    // unreadable one, whose demo Width=800 stays.
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "unreadable");
        openDemo();
        if (missing)
            game.remove("eaw.ini");
        else
            files.failReadOf("eaw.ini");
        click(label(*form, "Label20"));
        EXPECT_TRUE(panel(*form, "Frame4")->isVisible());
        EXPECT_NE(reporter.all().find("eaw.ini"), std::string::npos) << reporter.all();

        reporter.clear();
        click(label(*form, "Label23"));
        EXPECT_NE(reporter.all().find("eaw.ini"), std::string::npos) << reporter.all();
        EXPECT_EQ(game.exists("eaw.ini"), !missing);
        if (!missing) {
            EXPECT_NE(game.read("eaw.ini").find("Width=800"), std::string::npos);
        }
        // An empty name turns the read fault off again for the next pass.
        files.failReadOf({});
        reporter.clear();
    }
}

TEST_F(OnlinePage, DoubleClickPutsTheCaptionOnTheClipboard)
{
    openPage();
    label(*form, "Label13")->setText(QStringLiteral("41Bulge.txt"));
    label(*form, "Label12")->setText(QStringLiteral("03120029"));

    doubleClick(label(*form, "Label13"));
    EXPECT_EQ(clipboardText(), QStringLiteral("41Bulge.txt"));
    doubleClick(label(*form, "Label12"));
    EXPECT_EQ(clipboardText(), QStringLiteral("03120029"));

    // An empty caption is still copied, so the clipboard ends up empty instead of keeping the
    // previous name.
    label(*form, "Label13")->setText(QString());
    doubleClick(label(*form, "Label13"));
    EXPECT_EQ(clipboardText(), QString());
}

TEST_F(OnlinePage, ScriptBoxTakesOnlyAnExactlyListedName)
{
    openPage();
    const QString listed = QStringLiteral("41Bulge.txt");
    // Each text misses the listed name by one thing: letter case, a trailing space, a trailing
    // CRLF, a leading space, a name that is not listed, or a folder part in front.
    const QString refused[] = {QStringLiteral("41bulge.txt"), QStringLiteral("41Bulge.txt "),
                               QStringLiteral("41Bulge.txt\r\n"), QStringLiteral(" 41Bulge.txt"),
                               QStringLiteral("notes.doc"), QStringLiteral("Autoscripts\\41Bulge.txt")};
    for (const QString& text : refused) {
        SCOPED_TRACE(text.toStdString());
        // Each pass first fills the box with the listed name and sees Label11 enabled. A refusal
        // therefore shows as the box being emptied and Label11 greyed, not as a box that was never
        // filled.
        setClipboardText(listed);
        moveMouse(label(*form, "Label10"));
        ASSERT_EQ(label(*form, "Label10")->text(), listed);
        ASSERT_TRUE(label(*form, "Label11")->isEnabled());

        setClipboardText(text);
        moveMouse(label(*form, "Label10"));
        EXPECT_EQ(label(*form, "Label10")->text(), QString());
        EXPECT_FALSE(label(*form, "Label11")->isEnabled());
    }

    setClipboardText(listed);
    moveMouse(label(*form, "Label10"));
    // An emptied clipboard also empties the box at the next mouse move.
    QGuiApplication::clipboard()->clear();
    moveMouse(label(*form, "Label10"));
    EXPECT_EQ(label(*form, "Label10")->text(), QString());
    EXPECT_FALSE(label(*form, "Label11")->isEnabled());
}

TEST_F(OnlinePage, AiComboBoxTakesOnlyEightCharactersNotEndingInTxt)
{
    openPage();
    setClipboardText(QStringLiteral("03120029"));
    moveMouse(label(*form, "Label14"));
    ASSERT_EQ(label(*form, "Label14")->text(), QStringLiteral("03120029"));

    // All of these are refused and Label14 keeps its last text. Seven or nine characters fail the
    // length check; the three eight-character names end in .txt in some letter case; the empty
    // text has length zero.
    for (const QString& text : {QStringLiteral("0312002"), QStringLiteral("031200291"), QStringLiteral("3Ch1.txt"),
                                QStringLiteral("44W1.TXT"), QStringLiteral("43Wa.tXt"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        setClipboardText(text);
        moveMouse(label(*form, "Label14"));
        EXPECT_EQ(label(*form, "Label14")->text(), QStringLiteral("03120029"));
    }

    // Any eight characters not ending in .txt are taken, whatever their order.
    setClipboardText(QStringLiteral("29001203"));
    moveMouse(label(*form, "Label14"));
    EXPECT_EQ(label(*form, "Label14")->text(), QStringLiteral("29001203"));
}

TEST_F(OnlinePage, ReceivedScriptLoadsOnTopOfTheGameFolder)
{
    openPage();
    // The first load of 3Channel.txt brings grass.pcx, so the second load can show that files from
    // the earlier load remain.
    setClipboardText(QStringLiteral("3Channel.txt"));
    moveMouse(label(*form, "Label10"));
    click(label(*form, "Label11"));
    ASSERT_TRUE(game.exists("grass.pcx"));

    // With Check5 unchecked, the plan tip for a list load includes removals, yet this received
    // load removes nothing.
    checkBox(*form, "Check5")->setChecked(false);
    // Records the captions Label1 goes through, so the working text is seen even though Label1
    // ends at Ready.
    PaintedCaptions status(label(*form, "Label1"));
    setClipboardText(QStringLiteral("41Bulge.txt"));
    moveMouse(label(*form, "Label10"));
    click(label(*form, "Label11"));

    EXPECT_TRUE(reporter.empty()) << reporter.all();
    EXPECT_EQ(status.changes(), (QStringList{QStringLiteral("Copying files....."), QStringLiteral("Ready")}));
    EXPECT_EQ(label(*form, "Label1")->text(), QStringLiteral("Ready"));
    EXPECT_EQ(label(*form, "Label7")->text(), QStringLiteral("41Bulge.txt"));
    // A received script has no date set, so the second line of the record stays empty.
    EXPECT_EQ(record(), "41Bulge.txt\r\n\r\n");
    // Nothing was cleaned: the earlier load and the game's own loose files are still there.
    EXPECT_TRUE(game.exists("snow.pcx"));
    EXPECT_TRUE(game.exists("grass.pcx"));
    EXPECT_TRUE(game.exists("mypic"));
    EXPECT_TRUE(game.exists("misn43.dat"));
}

TEST_F(OnlinePage, FailedRecordIsToldAndLabel7KeepsWhatTheRecordSays)
{
    openPage();
    setClipboardText(QStringLiteral("41Bulge.txt"));
    moveMouse(label(*form, "Label10"));
    // Only writes to Loaded.txt fail; the script's own files are still copied, as snow.pcx shows.
    files.failOnName("Loaded.txt");
    click(label(*form, "Label11"));

    EXPECT_TRUE(game.exists("snow.pcx"));
    EXPECT_NE(reporter.all().find("Loaded.txt"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label1")->text(), QStringLiteral("Ready"));
    // Label7 shows what the record holds, and the record still holds the empty lines written at
    // start-up, not the load that was just made.
    EXPECT_EQ(label(*form, "Label7")->text(), QString());
    EXPECT_EQ(record(), "\r\n\r\n");
}

TEST_F(OnlinePage, OkDoesNothingWithoutAListedNameInTheBox)
{
    openPage();
    setClipboardText(QStringLiteral("41Bulge.txt"));
    moveMouse(label(*form, "Label10"));
    // The click on Label5 empties Label10 but leaves Label11 enabled, so this test reaches the
    // load step with no name in the box.
    click(label(*form, "Label5"));
    ASSERT_EQ(label(*form, "Label10")->text(), QString());
    ASSERT_TRUE(label(*form, "Label11")->isEnabled());
    const auto before = game.snapshot();

    // With the box empty the click must change no file, leave the status at Ready and report
    // nothing.
    click(label(*form, "Label11"));

    EXPECT_EQ(game.snapshot(), before);
    EXPECT_EQ(label(*form, "Label1")->text(), QStringLiteral("Ready"));
    EXPECT_EQ(label(*form, "Label7")->text(), QString());
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(OnlinePage, ReceivedScriptRemovedSinceIsRefusedUntouched)
{
    openPage();
    setClipboardText(QStringLiteral("41Bulge.txt"));
    moveMouse(label(*form, "Label10"));
    // The script is removed after it was taken into the box, so the check happens again when
    // Label11 is clicked.
    game.remove("Scenario/Autoscripts/41Bulge.txt");
    const auto before = game.snapshot();

    // The load is refused with a report naming the script, and the folder snapshot must not
    // change.
    click(label(*form, "Label11"));

    EXPECT_EQ(game.snapshot(), before);
    EXPECT_NE(reporter.all().find("41Bulge.txt"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label1")->text(), QStringLiteral("Ready"));
    EXPECT_EQ(label(*form, "Label7")->text(), QString());
}

} // namespace
