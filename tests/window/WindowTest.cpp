/*
 * Tests the main window as a whole. It covers designed captions, colours and sizes, opening and
 * closing the online page, the status line with its menu, starting the game, the launch settings
 * dialog, the career list, undoing loads, names drawn as plain text, the game folder chooser and
 * installing archives. Tests build the window on a temporary game folder through FormFixture. Its
 * reporter records messages and supplies answers, its launcher counts launches and can fail or
 * keep a game running, and gameWatch is the duration handed to the window together with the
 * launcher.
 */
#include "window/controls/ClickLabel.h"
#include "window/controls/ClickPanel.h"
#include "window/controls/FileListBox.h"
#include "support/FormFixture.h"
#include "window/LaunchSettingsDialog.h"
#include "window/platform/FolderDialog.h"
#include "support/ArchiveMaker.h"
#include "support/PlayersSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QTest>

namespace fs = std::filesystem;

using Window = FormFixture;

TEST_F(Window, ControlsStartWithTheirDesignedCaptionsAndStates)
{
    openDemo();

    // The designed size, captions, geometry and switch states right after opening.
    EXPECT_EQ(form->size(), QSize(612, 508));
    EXPECT_EQ(label(*form, "Label19")->text(), "Fly!");
    EXPECT_EQ(label(*form, "Label19")->geometry(), QRect(422, 2, 181, 49));
    EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
    EXPECT_EQ(label(*form, "Label9")->text(), "Direct script selection- click on one to load it");
    EXPECT_EQ(radioButton(*form, "Option1(3)")->text(), "Axis Bomber ");
    EXPECT_TRUE(checkBox(*form, "Check1")->isChecked());
    EXPECT_TRUE(checkBox(*form, "Check2")->isChecked());
    EXPECT_TRUE(checkBox(*form, "Check3")->isChecked());
    EXPECT_TRUE(checkBox(*form, "Check4")->isChecked());
    EXPECT_FALSE(checkBox(*form, "Check5")->isChecked());
    EXPECT_FALSE(button(*form, "Command1")->isEnabled());
    // Label11 starts greyed and is enabled only once a listed name is in Label10.
    EXPECT_FALSE(label(*form, "Label11")->isEnabled());
    EXPECT_TRUE(label(*form, "Label18")->isEnabled());
}

TEST_F(Window, BoxesAndListsShowTheirDesignedColoursAndLines)
{
    openDemo();
    struct Box {
        QWidget* control;
        QColor fill;
        bool line;
    };
    const Box boxes[] = {
        {label(*form, "Label19"), QColor(0x00, 0x00, 0xFF), true},
        {label(*form, "Label5"), QColor(0xFF, 0xFF, 0x80), true},
        {label(*form, "Label25"), QColor(), false},
        {fileList(*form, "File1(4)")->viewport(), QColor(0xFF, 0xE0, 0xC0), false},
        {list(*form, "MISNList")->viewport(), QColor(0xFF, 0xFF, 0xFF), false},
    };
    for (const Box& box : boxes) {
        // Each control is grabbed as an image. The fill is sampled four pixels in from the
        // bottom-right corner, and a black top-left pixel counts as a border line.
        const QImage shown = box.control->grab().toImage();
        const QPoint inside(shown.width() - 4, shown.height() - 4);
        if (box.fill.isValid()) {
            EXPECT_EQ(shown.pixelColor(inside), box.fill) << box.control->objectName().toStdString();
        }
        // Label25 has an invalid colour in its case, so only the absence of a line is checked for
        // it.
        EXPECT_EQ(shown.pixelColor(0, 0) == Qt::black, box.line) << box.control->objectName().toStdString();
    }
}

TEST_F(Window, TheOnlinePageOpensOverTheMainPageAndBothLabelsReturn)
{
    openDemo();

    // Both Label24 and Label21 must close the page, so the same open and close steps are run once
    // for each.
    for (ClickLabel* back : {label(*form, "Label24"), label(*form, "Label21")}) {
        click(label(*form, "Label20"));
        QGroupBox* onlinePage = panel(*form, "Frame4");
        ASSERT_TRUE(onlinePage->isVisible());
        EXPECT_EQ(onlinePage->x(), 7);
        // The point 5, 5 inside Label5 must hit the page or one of its children, so the page
        // covers the main page.
        QWidget* onTop = form->childAt(label(*form, "Label5")->mapTo(form.get(), QPoint(5, 5)));
        EXPECT_TRUE(onTop == onlinePage || onlinePage->isAncestorOf(onTop)) << "the main page is covered";
        checkBox(*form, "Check2")->setChecked(false);

        click(back);
        EXPECT_FALSE(panel(*form, "Frame4")->isVisible());
        // Check2 stays cleared after closing, and it is set again so the next pass starts the same
        // way.
        EXPECT_FALSE(checkBox(*form, "Check2")->isChecked()) << "the page keeps its state";
        checkBox(*form, "Check2")->setChecked(true);
    }
    EXPECT_EQ(game.read("eaw.ini").find("StartOnGround=1"), std::string::npos) << "returning writes nothing";
}

TEST_F(Window, StatusTextsAreShownAtOnce)
{
    openDemo();
    PaintedCaptions painted(label(*form, "Label1"));

    // Both captions must be painted, which shows that showStatus paints at once and does not wait
    // for the event loop.
    form->showStatus(QStringLiteral("Cleaning up....."));
    form->showStatus(QStringLiteral("Ready"));

    EXPECT_EQ(painted.captions(), QStringList({"Cleaning up.....", "Ready"}));
}

TEST_F(Window, FlyStartsTheGameAndClosesOnlyWithClosePrograms)
{
    openDemo();
    // Check4 decides whether the window closes after a launch: unchecked it stays, checked it
    // hides.
    checkBox(*form, "Check4")->setChecked(false);
    click(label(*form, "Label19"));
    EXPECT_EQ(launcher.launches, 1);
    EXPECT_EQ(launcher.lastFolder, game.path());
    EXPECT_TRUE(form->isVisible());

    checkBox(*form, "Check4")->setChecked(true);
    click(label(*form, "Label19"));
    EXPECT_EQ(launcher.launches, 2);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Window, AGameThatCannotBeStartedIsReportedAndTheWindowStays)
{
    openDemo();
    launcher.fail = true;

    click(label(*form, "Label19"));

    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(reporter.all().find("could not be started"), std::string::npos);
}

TEST_F(Window, AGameThatFailsAtOnceIsToldWithWinesWordsAndTheWindowStays)
{
    // The launcher reports an immediate failed exit together with wine's output.
    launcher.exit = GameExit{true, "exit status 1"};
    launcher.output = "it looks like wine32 is missing, you should install it.\n";
    openDemo();

    click(label(*form, "Label19"));

    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(reporter.all().find("it looks like wine32 is missing"), std::string::npos) << reporter.all();
    // Besides wine's own words, the report adds the dpkg command.
    EXPECT_NE(reporter.all().find("dpkg --add-architecture i386"), std::string::npos) << reporter.all();
}

TEST_F(Window, FlyStartsARunningGameOnceAndClosesOnlyOnceItHasRun)
{
    // With no exit set, the launched game keeps running.
    launcher.exit.reset();
    gameWatch = std::chrono::seconds(1);
    openDemo();

    click(label(*form, "Label19"));
    // The second click is refused with a "still running" report, so launches stays at 1.
    click(label(*form, "Label19"));

    EXPECT_EQ(launcher.launches, 1);
    EXPECT_NE(reporter.all().find("still running"), std::string::npos) << reporter.all();
    EXPECT_TRUE(form->isVisible()) << "closed before a failure could be seen";
    // Check4 is checked by default, so the window hides only after the one-second watch has passed
    // with the game still running.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 5000)) << "still open after the game has run";
}

TEST_F(Window, WhileTheGameStartedFromHereRunsTheStatusLineSaysSoAndNoChangeTouchesTheFolder)
{
    // The watch is short so the status moves from starting to running within the wait.
    launcher.exit.reset();
    gameWatch = std::chrono::milliseconds(100);
    openDemo();
    checkBox(*form, "Check4")->setChecked(false);
    const auto before = game.snapshot();

    click(label(*form, "Label19"));
    EXPECT_EQ(label(*form, "Label1")->text(), "Starting the game.....");
    ASSERT_TRUE(QTest::qWaitFor([this] { return label(*form, "Label1")->text() == "The game is running"; }, 5000));
    // While the game runs, a click on Label5 is refused with a report and the folder snapshot must
    // not change.
    click(label(*form, "Label5"));

    EXPECT_EQ(game.snapshot(), before);
    EXPECT_NE(reporter.all().find("The game is running: close it first"), std::string::npos) << reporter.all();
    EXPECT_EQ(label(*form, "Label1")->text(), "The game is running");
    // Setting an exit lets the game end, and the status returns to Ready.
    launcher.exit = GameExit{};
    EXPECT_TRUE(QTest::qWaitFor([this] { return label(*form, "Label1")->text() == "Ready"; }, 5000));
}

TEST_F(Window, TheLaunchSettingsDialogKeepsWhatCanBeUsedAndRefusesWhatCannot)
{
    GameFolder settings;
    const PlayersSettingsIn kept(settings.path());
    openDemo();
    const struct {
        const char* box;
        QString text;
        std::string dllOverridesKept;
    } cases[] = {
        {"dllOverrides", QStringLiteral("ddraw=n,b"), "ddraw=n,b"},
        {"wine", QStringLiteral("relative/wine"), "ddraw=n,b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        reporter.clear();
        // EditLaunchSettings blocks in the modal dialog, so a zero-delay timer fills a box and
        // accepts the dialog from inside its event loop.
        QTimer::singleShot(0, [&c] {
            auto* dialog = qobject_cast<LaunchSettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QLatin1String(c.box))->setText(c.text);
            dialog->accept();
        });
        // The second case sets a relative wine path. It is refused with a report, and dllOverrides
        // keeps ddraw=n,b from the first case.
        form->EditLaunchSettings();
        EXPECT_EQ(launchSettings(game.path()).settings.dllOverrides, c.dllOverridesKept);
        EXPECT_EQ(reporter.empty(), c.text != QStringLiteral("relative/wine")) << reporter.all();
    }
}

TEST_F(Window, ClickingTheCareerPanelReadsTheSaveListAgainWithNothingSelected)
{
    openDemo();
    // Row 1 is selected first, so the reread can be seen to clear the selection.
    fileList(*form, "CarFile")->setCurrentRow(1);
    game.write("Savedata/New Career.sve", std::string(8000, 'x'));
    game.remove("Savedata/Lark Group.sve");

    click(panel(*form, "Frame1"));

    EXPECT_EQ(listTexts(fileList(*form, "CarFile")), QStringList({"Kestrel Squadron.sve", "Late War.sve", "New Career.sve"}));
    // The new save appears and the removed one is gone, in name order, and the selection is
    // cleared to -1.
    EXPECT_EQ(fileList(*form, "CarFile")->currentRow(), -1);
}

TEST_F(Window, AClickOnAControlOfTheCareerPanelLeavesTheSaveListAlone)
{
    openDemo({.dateSets = false});
    FileListBox* saves = fileList(*form, "CarFile");
    // Each pass selects row 1 again and clicks one control inside the panel; none of these clicks
    // may reread the list.
    for (const char* name : {"Label1", "Label7", "Label9", "Label3", "Label4", "Label5", "Frame6", "Label25"}) {
        saves->setCurrentRow(1);
        click(control<QWidget>(*form, name));
        EXPECT_EQ(saves->currentRow(), 1) << name;
    }
}

TEST_F(Window, TheStatusLineGrowsToShowAWorkingTextInItsDesignFontAndShrinksBackWithReady)
{
    openDemo();
    const QRect designed = label(*form, "Label1")->geometry();

    form->showStatus(QStringLiteral("Copying files....."));
    // The working text widens Label1 to more than twice its designed width, keeping its top-left
    // corner and its design font.
    EXPECT_GT(label(*form, "Label1")->width(), 2 * designed.width());
    EXPECT_EQ(label(*form, "Label1")->geometry().topLeft(), designed.topLeft());
    EXPECT_EQ(label(*form, "Label1")->font(), label(*form, "Label1")->designFont());

    form->showStatus(QStringLiteral("Ready"));
    // Ready gives back the exact designed geometry.
    EXPECT_EQ(label(*form, "Label1")->geometry(), designed);
}

TEST_F(Window, CtrlZAndTheStatusLinesMenuUndoTheLastLoad)
{
    openDemo({.loadRecord = true});
    const auto before = game.snapshot();
    // Takes the menu texts without separators and adds " (greyed)" to disabled entries. For the
    // menu of the folder-menu test, the separator-free texts are the game folder, Undo, Restore,
    // Install and so on. Install is at index 3, so mid(1, 2) gives Undo and Restore.
    const auto menuTexts = [this] {
        QStringList texts;
        const std::unique_ptr<QMenu> menu = form->StatusMenu();
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text() + (action->isEnabled() ? "" : " (greyed)");
        }
        // Between the game folder and the entries that are always there.
        return texts.mid(1, texts.indexOf(QStringLiteral("Install scenario archive\u2026")) - 1);
    };
    EXPECT_EQ(menuTexts(), QStringList({"Undo (greyed)", "Restore original eaw.exe (greyed)"}));

    // Row 6 is 4Overlord.txt, the seventh script in name order. Label13 offers it to other players
    // as well.
    clickRow(fileList(*form, "File1(4)"), 6);
    ASSERT_EQ(label(*form, "Label7")->text(), "4Overlord.txt");
    ASSERT_EQ(label(*form, "Label13")->text(), "4Overlord.txt");
    EXPECT_EQ(menuTexts(), QStringList({"Undo: load of 4Overlord.txt", "Restore original eaw.exe"}));

    // Ctrl+Z restores the snapshot. Label7 and MISNList follow the record back to 3Channel.txt,
    // and Label13 is emptied.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_EQ(label(*form, "Label7")->text(), "3Channel.txt") << "the displays follow the record";
    EXPECT_EQ(label(*form, "Label13")->text(), "") << "the undone script is no longer offered to other players";
    EXPECT_EQ(list(*form, "MISNList")->count(), 30);
    EXPECT_TRUE(reporter.empty()) << reporter.all();
    // After the undo, Undo is greyed while Restore original eaw.exe stays enabled.
    EXPECT_EQ(menuTexts(), QStringList({"Undo (greyed)", "Restore original eaw.exe"}));

    // A kept original whose seal does not hold is set aside, and the menu offers it back.
    game.remove("Scenario/.velk-original/eaw.exe.seal");
    clickRow(fileList(*form, "File1(4)"), 6);
    EXPECT_EQ(label(*form, "Label7")->text(), "3Channel.txt") << "a load that would patch went ahead";
    const QStringList texts = menuTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[2].startsWith("Set aside, untrusted: .velk-original-foreign-")) << texts[2].toStdString();
    const std::unique_ptr<QMenu> menu = form->StatusMenu();
    // Action 5 of the full menu carries a submenu for the set-aside copy; its first entry shows a
    // SHA-256 and its last action is triggered below.
    QMenu* setAside = menu->actions().at(5)->menu();
    ASSERT_NE(setAside, nullptr);
    EXPECT_TRUE(setAside->actions().front()->text().contains("SHA-256"));
    // After the last action, the menu returns to both entries greyed.
    setAside->actions().back()->trigger();
    EXPECT_EQ(menuTexts(), QStringList({"Undo (greyed)", "Restore original eaw.exe (greyed)"}));
}

TEST_F(Window, NamesFromScenarioFilesAreShownAsWrittenNeverAsMarkup)
{
    // As markup, the record's name would show this picture from outside the game folder.
    GameFolder outside;
    const fs::path picture = outside / "big.png";
    ASSERT_TRUE(QImage(400, 400, QImage::Format_RGB32).save(QString::fromStdString(picture.string())));
    writeDemoGameFolder(game.path(), {.loadRecord = true});
    const std::string shown = "<img src=\"" + picture.string() + "\">";
    game.write("Scenario/Autoscripts/Loaded.txt", shown + "\r\n<h1>430211</h1>\r\n");
    game.write("Scenario/Autoscripts/4Rock&Roll.txt", game.read("Scenario/Autoscripts/4Overlord.txt"));
    open();

    // Drawn as markup, the 400-pixel picture would make the label's size hint far taller than 100.
    for (const QLabel* label : {label(*form, "Label7"), label(*form, "Label8")})
        EXPECT_LT(label->sizeHint().height(), 100) << label->objectName().toStdString() << " drew markup";

    clickRow(fileList(*form, "File1(4)"), int(listTexts(fileList(*form, "File1(4)")).indexOf("4Rock&Roll.txt")));
    const std::unique_ptr<QMenu> menu = form->StatusMenu();
    // iconText strips mnemonic ampersands from an action's text, so getting 4Rock&Roll back shows
    // the text doubled the ampersand.
    EXPECT_EQ(menu->actions().at(2)->iconText(), QStringLiteral("Undo: load of 4Rock&Roll.txt"));
}

TEST_F(Window, TheStatusLinesMenuNamesTheGameFolderAndOffersTheOthersUsedLast)
{
    // The chooser returns whatever answer holds, and an empty answer stands for a cancelled
    // dialog.
    struct Chooser : FolderChooser {
        std::optional<fs::path> answer;
        std::optional<fs::path> choose(const fs::path&, const std::string&) override { return answer; }
    } chooser;
    writeDemoGameFolder(game.path());
    // The current folder comes first in the used list but is not offered again among the others.
    const auto used = [this] { return std::vector<fs::path>{game.path(), "/games/EAW & Co", "/games/second"}; };
    VelkForm window(game.path(), {files, reporter, launcher, gameWatch, used, &chooser});
    std::vector<fs::path> chosen;
    QObject::connect(&window, &VelkForm::otherGameFolderChosen, [&chosen](const fs::path& folder) { chosen.push_back(folder); });

    const std::unique_ptr<QMenu> menu = window.StatusMenu();
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    // The ampersand in a folder name is doubled in the action text so that Qt does not treat it as
    // a shortcut marker.
    EXPECT_EQ(texts, QStringList({"Game folder: " + QString::fromStdString(game.path().string()), "", "Undo",
                                  "Restore original eaw.exe", "", "Install scenario archive\u2026",
                                  "Launch settings\u2026", "", "/games/EAW && Co", "/games/second",
                                  "Open another game folder\u2026"}));
    EXPECT_FALSE(menu->actions().front()->isEnabled());

    // Action 9 is /games/second. Action 10 asks the chooser, which gives /games/third the first
    // time and nothing the second time, so exactly two folders are chosen.
    menu->actions().at(9)->trigger();
    chooser.answer = "/games/third";
    menu->actions().at(10)->trigger();
    chooser.answer.reset();
    menu->actions().at(10)->trigger();
    EXPECT_EQ(chosen, (std::vector<fs::path>{"/games/second", "/games/third"}));
}

TEST_F(Window, EveryListShowsItsLongestNameWhole)
{
    writeDemoGameFolder(game.path());
    game.write("Scenario/Autoscripts/3Dover Straits Convoy Attack Summer Campaign.txt", "Common\r\n");
    game.write("Savedata/Kestrel Squadron Second Tour Normandy Invasion.sve", game.read("Savedata/Late War.sve"));
    game.write("Scenario/DateRelated/430705 Operation Citadel and the Kursk Salient/front.txt", "Kursk");
    // The short Z set sorts after the long date set, so the long name is not in the last row.
    game.write("Scenario/DateRelated/Z/front.txt", "last by name");
    open();

    for (const char* name : {"File1(4)", "CarFile", "DateList"}) {
        SCOPED_TRACE(name);
        const QListWidget* shown = list(*form, name);
        const QFontMetrics metrics(shown->font());
        for (int row = 0; row < shown->count(); ++row) {
            const QListWidgetItem* item = shown->item(row);
            // Each row's visual rectangle must be at least as wide as its text drawn in the list's
            // font.
            EXPECT_GE(shown->visualItemRect(item).width(), metrics.horizontalAdvance(item->text()))
                << item->text().toStdString();
        }
    }
}

TEST_F(Window, TheGameFolderChooserOffersTheGamesFoundInTheWinePrefixes)
{
    GameFolder home;
    // A registry file and an EAW.EXE under drive_c make .wine a prefix that holds a game.
    home.write(".wine/system.reg", "WINE REGISTRY");
    home.write(".wine/drive_c/Games/EAW/EAW.EXE", "MZ");
    const QByteArray previous = qgetenv("HOME");
    // HOME points the search at the temporary home, and it is restored right after the dialog
    // closes.
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* found = dialog->findChild<QListWidget*>(QStringLiteral("foundGames"));
        // The search runs in the background, so the test waits up to ten seconds for the first
        // entry.
        ASSERT_TRUE(QTest::qWaitFor([found] { return found->count() > 0; }, 10000));
        EXPECT_TRUE(found->item(0)->text().endsWith(QStringLiteral("(no scenario store yet)")))
            << found->item(0)->text().toStdString();
        dialog->accept();
    });

    const std::optional<std::filesystem::path> chosen = FolderDialog().choose(home.path(), "Choose the game folder");

    qputenv("HOME", previous);
    EXPECT_EQ(chosen, home / ".wine/drive_c/Games/EAW");
}

TEST_F(Window, AnInstalledArchiveShowsItsScriptsAtOnceAndReplacesOnlyWhenThePlayerSaysSo)
{
    GameFolder downloads;
    const struct {
        const char* name;
        std::string bulge;
        bool answer;
        bool installed;
    } cases[] = {
        {"nothing replaced", "", false, true},
        {"a different 41Bulge.txt, declined", "other lines", false, false},
        {"a different 41Bulge.txt, accepted", "other lines", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openDemo();
        // The archive always brings 42Malta.txt and a Malta folder; a different 41Bulge.txt is
        // added only when bulge is set.
        std::vector<ArchiveItem> items{{"Autoscripts/42Malta.txt", "Malta\r\n"}, {"Malta/malta.dat", "map"}};
        if (!c.bulge.empty())
            items.push_back({"Autoscripts/41Bulge.txt", c.bulge});
        downloads.write("Malta.zip", makeArchive(ArchiveFormat::Zip, items));
        const std::string bulgeBefore = game.read("Scenario/Autoscripts/41Bulge.txt");
        reporter.clear();
        // The answer is given to the replace question when there is one.
        reporter.answer = c.answer;

        form->InstallArchives({downloads / "Malta.zip"});

        EXPECT_EQ(listTexts(fileList(*form, "File1(4)")).contains(QStringLiteral("42Malta.txt")), c.installed);
        // Declining the replacement installs nothing, so 41Bulge.txt changes only when the install
        // went ahead with a different file.
        EXPECT_EQ(game.read("Scenario/Autoscripts/41Bulge.txt"), c.installed && !c.bulge.empty() ? c.bulge : bulgeBefore);
        // The question, if any, and what the install brought.
        EXPECT_EQ(reporter.reports().size(), (c.bulge.empty() ? 0u : 1u) + (c.installed ? 1u : 0u)) << reporter.all();
        EXPECT_EQ(label(*form, "Label1")->text(), "Ready");
        // Undo takes an install back, so no pass leaves a Malta folder for the next.
        if (c.installed)
            form->UndoLastChange();
        EXPECT_FALSE(game.exists("Scenario/Malta"));
    }
}
