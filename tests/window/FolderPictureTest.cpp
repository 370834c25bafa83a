/*
 * Checks that the window redraws itself to match the game folder after changes made in several
 * ways. Some changes are made in a separate file system as the command line does, some by writing
 * or removing files directly, and some by clicks and signals in the window. The parameterised test
 * runs each PictureCase in the order before, then change, then polls shown for up to five seconds,
 * so a window that catches up later still passes. Other tests cover choices that must survive a
 * refresh and the eaw.ini switches on the page that Label20 opens.
 */
#include "core/operations/GameUndoRules.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/ScenarioLoads.h"
#include "support/FormFixture.h"
#include "window/ListRows.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QListWidget>
#include <QTest>

#include <functional>

namespace {

// Declared ahead so that PictureCase can take the fixture as an argument.
class FolderPicture;

struct PictureCase {
    const char* name;
    // Brings the window to the state before the change.
    std::function<void(FolderPicture&, VelkForm&)> before;
    // The act under test. It runs after before, and before shown is polled.
    std::function<void(FolderPicture&, VelkForm&)> change;
    // True once the window shows the folder as the change left it.
    std::function<bool(VelkForm&)> shown;
};

class FolderPicture : public FormFixture, public ::testing::WithParamInterface<PictureCase> {
public:
    // Changes the folder as the command line does, in a process of its own.
    template <typename Change>
    void changeOutside(Change change)
    {
        // A separate RealFileSystem, limited by confineToGameFolder to the game folder and its
        // Scenario folder before the change runs.
        RealFileSystem outside;
        const LoadPlaces places{game.path(), game / "Scenario"};
        confineToGameFolder(outside, places);
        change(outside, places);
    }
    void loadOutside(const std::string& script)
    {
        changeOutside([&](FileSystem& outside, const LoadPlaces& places) {
            // A local observer that nothing reads afterwards. The true argument is passed as it
            // stands.
            RoadObserver quiet;
            loadChosenScript(outside, places, script, true, quiet);
        });
    }
    void switchMusicOutside(const std::string& set)
    {
        changeOutside([&](FileSystem& outside, const LoadPlaces& places) { switchMusic(outside, places, set); });
    }
    GameFolder& folder() { return game; }
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const PictureCase& row, std::ostream* out)
{
    *out << row.name;
}

QString current(const QListWidget* list)
{
    // currentRow is -1 when nothing is selected, and that -1 goes to listEntry as it is.
    return listEntry(list, list->currentRow());
}

void pointAtSave(VelkForm& form, int row)
{
    // The save is scrolled into view first so that its rectangle is on screen, then the mouse
    // hovers over its centre. No click is made.
    FileListBox* saves = fileList(form, "CarFile");
    saves->scrollToItem(saves->item(row));
    moveMouse(saves->viewport(), saves->visualItemRect(saves->item(row)).center());
}

const PictureCase pictureCases[] = {
    {"MusicSwitchedOutside", {},
     [](FolderPicture& test, VelkForm&) { test.switchMusicOutside("Swing"); },
     [](VelkForm& form) {
         // After the outside switch, Swing must show as active and Classic, the set it replaced,
         // must be listed among the others.
         return label(form, "Label22")->text() == "Swing"
                && listTexts(list(form, "List2")).contains(QStringLiteral("Classic"));
     }},
    {"ScriptLoadedOutside", {},
     [](FolderPicture& test, VelkForm&) { test.loadOutside("43W.txt"); },
     [](VelkForm& form) {
         // After 43W.txt, the row must be selected and MISNList must hold 30 rows.
         return label(form, "Label7")->text() == "43W.txt" && current(fileList(form, "File1(4)")) == "43W.txt"
                && list(form, "MISNList")->count() == 30;
     }},
    {"ScenarioWithoutAPlaneTableLoaded",
     [](FolderPicture& test, VelkForm& form) {
         // A script naming only a map folder. It is written before ShowFolder so that the list
         // offers it.
         test.folder().write("Scenario/Autoscripts/3Plain.txt", "Maps\\Summer\r\n");
         form.ShowFolder();
     },
     [](FolderPicture&, VelkForm& form) {
         FileListBox* scripts = fileList(form, "File1(4)");
         clickRow(scripts, int(listTexts(scripts).indexOf("3Plain.txt")));
     },
     [](VelkForm& form) {
         // The script brings no plane table, so MISNList is expected to end up empty.
         return label(form, "Label7")->text() == "3Plain.txt" && list(form, "MISNList")->count() == 0;
     }},
    {"DateSetsRemovedOutside", {},
     [](FolderPicture& test, VelkForm&) { test.folder().remove("Scenario/DateRelated"); },
     [](VelkForm& form) {
         // Without Scenario/DateRelated, DateList must be hidden and Frame6 shown.
         return !list(form, "DateList")->isVisibleTo(&form) && panel(form, "Frame6")->isVisibleTo(&form);
     }},
    {"UndoneLoad",
     [](FolderPicture&, VelkForm& form) {
         // Loads the third script and hovers the first save, so that the undo has a load to take
         // back.
         clickRow(fileList(form, "File1(4)"), 2);
         pointAtSave(form, 0);
     },
     [](FolderPicture&, VelkForm& form) { form.UndoLastChange(); },
     [](VelkForm& form) {
         // After the undo, no script is named, no row is selected and Label3 is blank.
         return label(form, "Label7")->text().isEmpty() && fileList(form, "File1(4)")->currentRow() == -1
                && label(form, "Label3")->text().isEmpty();
     }},
    {"DateSetLoadedAfterACareerDate", [](FolderPicture&, VelkForm& form) { pointAtSave(form, 0); },
     [](FolderPicture&, VelkForm& form) { clickRow(list(form, "DateList"), 1); },
     [](VelkForm& form) {
         // Label3 must be blank after the date set loads, even though a save was hovered before.
         return label(form, "Label3")->text().isEmpty() && label(form, "Label8")->text() == "430211"
                && current(list(form, "DateList")) == "430211";
     }},
    {"ReceivedScriptAfterADateSet", [](FolderPicture&, VelkForm& form) { clickRow(list(form, "DateList"), 1); },
     [](FolderPicture&, VelkForm& form) {
         // Label10 is given a script name directly and Label11's clicked signal is sent, with no
         // clipboard involved.
         label(form, "Label10")->setText(QStringLiteral("41Bulge.txt"));
         Q_EMIT label(form, "Label11")->clicked();
     },
     [](VelkForm& form) {
         return label(form, "Label7")->text() == "41Bulge.txt" && label(form, "Label8")->text().isEmpty();
     }},
    {"ReceivedAiCombination",
     [](FolderPicture&, VelkForm& form) {
         // A script is loaded first so that MISNList has planes, then Label20 opens the online
         // page.
         clickRow(fileList(form, "File1(4)"), 0);
         click(label(form, "Label20"));
     },
     [](FolderPicture&, VelkForm& form) {
         // The eight digits are read two at a time, one pair per slot. With 05071115 the check
         // expects planename(0) to show row 5 and planename(3) to show row 15.
         label(form, "Label14")->setText(QStringLiteral("05071115"));
         click(label(form, "Label18"));
     },
     [](VelkForm& form) {
         const QListWidget* planes = list(form, "MISNList");
         return label(form, "planename(0)")->text() == listEntry(planes, 5)
                && label(form, "planename(3)")->text() == listEntry(planes, 15) && label(form, "Label12")->text() == "05071115";
     }},
};

} // namespace

TEST_P(FolderPicture, TheWindowShowsTheFolderAsTheChangeLeftIt)
{
    openDemo();
    const PictureCase& row = GetParam();
    // before is optional, and an empty std::function is skipped.
    if (row.before)
        row.before(*this, *form);
    row.change(*this, *form);
    // qWaitFor processes events while it polls, so queued refreshes get to run. It gives up after
    // 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return row.shown(*form); }, 5000));
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

std::string caseName(const ::testing::TestParamInfo<PictureCase>& row)
{
    // gtest allows only letters, digits and underscores in these names, which the case names keep
    // to.
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Changes, FolderPicture, ::testing::ValuesIn(pictureCases), caseName);

// Choices made on the online page but not yet applied must survive the refresh that an outside
// music switch causes. These are an AI slot, a plane row, Label14's text and Check5.
TEST_F(FolderPicture, ChoicesNotYetAppliedStayWhenTheFolderChanges)
{
    openDemo({.loadRecord = true});
    click(label(*form, "Label20"));
    click(radioButton(*form, "Option1(1)"));
    clickRow(list(*form, "MISNList"), 9);
    label(*form, "Label14")->setText(QStringLiteral("01020304"));
    click(checkBox(*form, "Check5"));

    switchMusicOutside("Swing");
    ASSERT_TRUE(QTest::qWaitFor([this] { return label(*form, "Label22")->text() == "Swing"; }, 5000));

    // Option1(1) chose slot 1, so the clicked row 9 is expected to stay in planename(1).
    EXPECT_EQ(label(*form, "planename(1)")->text(), listEntry(list(*form, "MISNList"), 9));
    EXPECT_EQ(label(*form, "Label14")->text(), "01020304");
    EXPECT_TRUE(checkBox(*form, "Check5")->isChecked());
}

TEST_F(FolderPicture, TheOnlinePageShowsTheSwitchesOfEawIni)
{
    struct Switches {
        const char* lines;
        bool startState;
        bool groundstart;
        bool noAi;
    };
    // The table expects keys to match in any letter case. The fourth row has neither key and
    // expects both boxes checked. The fifth has a value other than 0 or 1 and an empty one, and
    // expects both unchecked.
    const Switches cases[] = {
        {"StartOnGround=0\r\nNoAI=0\r\n", true, false, false},
        {"startonground=1\r\nNOAI=1\r\n", false, true, true},
        {"StartOnGround=1\r\n", false, true, false},
        {"[Network]\r\nPort=2300\r\n", true, true, true},
        {"StartOnGround=yes\r\nNoAI=\r\n", false, false, false},
    };
    openDemo();
    for (const Switches& switches : cases) {
        SCOPED_TRACE(switches.lines);
        game.write("eaw.ini", switches.lines);
        checkBox(*form, "Check2")->setChecked(switches.startState);
        checkBox(*form, "Check3")->setChecked(switches.startState);
        // Opening the page reads eaw.ini, and Label24 closes it again so that the next row reopens
        // it from scratch.
        click(label(*form, "Label20"));
        EXPECT_EQ(checkBox(*form, "Check2")->isChecked(), switches.groundstart);
        EXPECT_EQ(checkBox(*form, "Check3")->isChecked(), switches.noAi);
        click(label(*form, "Label24"));
    }
}

TEST_F(FolderPicture, AClickOnTheTipsSavesEawIniAndReturns)
{
    openDemo();
    click(label(*form, "Label20"));
    click(checkBox(*form, "Check2"));
    ASSERT_TRUE(checkBox(*form, "Check2")->isChecked());
    click(label(*form, "Label21"));
    // Turning Check2 on and leaving through Label21 must write StartOnGround=1 and NoAI=0, in that
    // order, each on its own line.
    EXPECT_NE(game.read("eaw.ini").find("\r\nStartOnGround=1\r\nNoAI=0\r\n"), std::string::npos);
    EXPECT_FALSE(panel(*form, "Frame4")->isVisible());
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}
