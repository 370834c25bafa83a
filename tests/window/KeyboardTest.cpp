/*
 * Checks keyboard use of the window. The controls table lists every clickable control of the main
 * page and of the online page in Tab order, each with the keys that act on it, a setup step and a
 * check of what its click does. EachControl runs one test per row: it puts focus on the nearest
 * enabled control before the target, presses Tab, then presses the row's keys. MenuCatcher watches
 * the events of the whole application, so each popup menu is recorded and then closed. The
 * remaining tests walk whole Tab cycles, check that a mouse focus shows no frame, and check the
 * tool tip of a caption that is cut short.
 */
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "window/platform/Clipboard.h"
#include "support/FormFixture.h"
#include "window/ListRows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Closes each menu as it pops up and keeps what it offered.
class MenuCatcher : public QObject {
public:
    // Filters the events of every object in the application for as long as it lives, and the
    // destructor takes the filter off again.
    MenuCatcher() { qApp->installEventFilter(this); }
    ~MenuCatcher() override { qApp->removeEventFilter(this); }
    QStringList offered;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        // The close is queued so that it runs after the Show event has finished. Returning false
        // lets the event go on to the menu as usual.
        if (menu && event->type() == QEvent::Show) {
            for (const QAction* action : menu->actions())
                offered << action->text();
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        return false;
    }
};

// Holds references only, to objects that live for the whole test that builds the Scene.
struct Scene {
    VelkForm& form;
    const GameFolder& game;
    const RecordingLauncher& launcher;
    const MenuCatcher& menus;
};

// A clickable control, the keys that act on it, and what its click is seen to do.
struct Control {
    // True for controls on the page that Label20 opens. The test clicks Label20 before running
    // prepare for these.
    bool online;
    const char* name;
    // Pressed in order on whatever has focus after Tab reaches the control.
    std::vector<Qt::Key> keys;
    std::function<void(Scene&)> prepare;
    std::function<void(Scene&)> check;
};

// Setup that does nothing, for controls that need none.
const auto none = [](Scene&) {};

// Every clickable control of each page, in its Tab order.
const std::vector<Control> controls{
    {false, "Label19", {Qt::Key_Return}, [](Scene& s) { checkBox(s.form, "Check4")->setChecked(false); },
     [](Scene& s) { EXPECT_EQ(s.launcher.launches, 1); }},
    {false, "Check4", {Qt::Key_Space}, none, [](Scene& s) { EXPECT_FALSE(checkBox(s.form, "Check4")->isChecked()); }},
    {false, "List2", {Qt::Key_Down, Qt::Key_Return}, none,
     [](Scene& s) { EXPECT_EQ(label(s.form, "Label22")->text(), "Orchestral"); }},
    {false, "Frame1", {Qt::Key_Space}, [](Scene& s) { s.game.write("Savedata/New.sve", s.game.read("Savedata/Late War.sve")); },
     [](Scene& s) { EXPECT_TRUE(listTexts(fileList(s.form, "CarFile")).contains("New.sve")); }},
    {false, "Label5", {Qt::Key_Return}, none, [](Scene& s) { EXPECT_FALSE(s.game.exists("mypic")); }},
    {false, "Label1", {Qt::Key_Space}, none, [](Scene& s) { EXPECT_TRUE(s.menus.offered.join(' ').contains("Undo")); }},
    {false, "File1(4)", {Qt::Key_Down, Qt::Key_Return}, none,
     [](Scene& s) { EXPECT_EQ(label(s.form, "Label7")->text(), listEntry(fileList(s.form, "File1(4)"), 1)); }},
    {false, "CarFile", {Qt::Key_Down, Qt::Key_Return}, none,
     [](Scene& s) {
         // Down from the first save selects the second, which is expected to name 43S.TXT exactly
         // as written, in capitals.
         EXPECT_EQ(label(s.form, "Label7")->text(), "43S.TXT");
         EXPECT_EQ(s.form.focusWidget(), fileList(s.form, "CarFile")) << "the keyboard stays on the list it hid while loading";
     }},
    {false, "DateList", {Qt::Key_Down, Qt::Key_Space}, none,
     [](Scene& s) { EXPECT_EQ(label(s.form, "Label8")->text(), "430211"); }},
    {false, "Check1", {Qt::Key_Space}, none, [](Scene& s) { EXPECT_FALSE(checkBox(s.form, "Check1")->isChecked()); }},
    {false, "Check5", {Qt::Key_Space}, none, [](Scene& s) { EXPECT_TRUE(checkBox(s.form, "Check5")->isChecked()); }},
    {false, "Label20", {Qt::Key_Return}, none,
     [](Scene& s) {
         // Label20 opens the online page and must hand the keyboard to its first control, Check2.
         EXPECT_TRUE(panel(s.form, "Frame4")->isVisible());
         EXPECT_EQ(s.form.focusWidget(), checkBox(s.form, "Check2")) << "the keyboard goes onto the page";
     }},
    {true, "Check2", {Qt::Key_Space}, none, [](Scene& s) { EXPECT_TRUE(checkBox(s.form, "Check2")->isChecked()); }},
    {true, "Check3", {Qt::Key_Space}, none, [](Scene& s) { EXPECT_TRUE(checkBox(s.form, "Check3")->isChecked()); }},
    {true, "Label23", {Qt::Key_Return}, [](Scene& s) { checkBox(s.form, "Check2")->setChecked(true); },
     [](Scene& s) { EXPECT_NE(s.game.read("eaw.ini").find("StartOnGround=1"), std::string::npos); }},
    {true, "Label21", {Qt::Key_Return}, none,
     [](Scene& s) {
         // Label21 closes the page and returns focus to Label20.
         EXPECT_FALSE(panel(s.form, "Frame4")->isVisible());
         EXPECT_EQ(s.form.focusWidget(), label(s.form, "Label20")) << "the keyboard goes back to the page's button";
     }},
    {true, "Label13", {Qt::Key_Return}, [](Scene& s) { label(s.form, "Label13")->setText("41Bulge.txt"); },
     [](Scene&) { EXPECT_EQ(clipboardText(), "41Bulge.txt"); }},
    {true, "Label12", {Qt::Key_Space}, [](Scene& s) { label(s.form, "Label12")->setText("03120029"); },
     [](Scene&) { EXPECT_EQ(clipboardText(), "03120029"); }},
    {true, "Label10", {Qt::Key_Return}, [](Scene&) { setClipboardText("41Bulge.txt"); },
     [](Scene& s) { EXPECT_TRUE(label(s.form, "Label11")->isEnabled()); }},
    {true, "Label11", {Qt::Key_Return},
     [](Scene& s) {
         // The clipboard is filled and the mouse passes over Label10 before Label11 is reached.
         setClipboardText("41Bulge.txt");
         moveMouse(label(s.form, "Label10"));
     },
     [](Scene& s) { EXPECT_EQ(label(s.form, "Label7")->text(), "41Bulge.txt"); }},
    {true, "Label14", {Qt::Key_Return}, [](Scene&) { setClipboardText("03120029"); },
     [](Scene& s) { EXPECT_EQ(label(s.form, "Label14")->text(), "03120029"); }},
    {true, "Label18", {Qt::Key_Return}, [](Scene& s) { label(s.form, "Label14")->setText("05071115"); },
     [](Scene& s) { EXPECT_EQ(label(s.form, "planename(3)")->text(), listEntry(list(s.form, "MISNList"), 15)); }},
    {true, "MISNList", {Qt::Key_Down, Qt::Key_Return}, none,
     [](Scene& s) { EXPECT_EQ(label(s.form, "planename(0)")->text(), listEntry(list(s.form, "MISNList"), 1)); }},
    {true, "Label24", {Qt::Key_Return}, none,
     [](Scene& s) {
         // Label24 also closes the page, with focus going back to Label20.
         EXPECT_FALSE(panel(s.form, "Frame4")->isVisible());
         EXPECT_EQ(s.form.focusWidget(), label(s.form, "Label20"));
     }},
    // The AI slots are one stop, the chosen one; the arrow keys choose another.
    {true, "Option1(0)", {Qt::Key_Down}, none, [](Scene& s) { EXPECT_TRUE(radioButton(s.form, "Option1(2)")->isChecked()); }},
    {true, "Command1", {Qt::Key_Return}, none,
     [](Scene& s) { EXPECT_EQ(label(s.form, "Label12")->text().size(), 8) << "the chosen AIs are offered for the chat"; }},
};

class Keyboard : public FormFixture {
protected:
    void openWindow()
    {
        // Waits until the window is active so that focus and key presses behave as they do for a
        // player.
        openDemo({.loadRecord = true});
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Searches all of the window's descendants by object name and returns nullptr when none
    // matches.
    QWidget* control(const char* name) const { return form->findChild<QWidget*>(QLatin1String(name)); }

    // A key as the player presses it: to the control that has the keyboard.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(form->focusWidget(), nullptr);
        QTest::keyClick(form->focusWidget(), key, modifiers);
    }

    // The controls that Tab visits from the one with the keyboard until it comes back there.
    QStringList tabCycle(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Stops when focus is back at the start, or once the list holds one more entry than the
        // table has rows. The start widget is therefore the last entry of a full cycle.
        QStringList visited;
        const QWidget* start = form->focusWidget();
        do {
            press(Qt::Key_Tab, modifiers);
            visited << form->focusWidget()->objectName();
        } while (form->focusWidget() != start && visited.size() <= int(controls.size()));
        return visited;
    }

    // Lives as long as the fixture, so every menu shown in a test is caught.
    MenuCatcher menus;
};

class EachControl : public Keyboard, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EachControl, IsReachedByTabActedOnByItsKeysAsByAClickAndTellsWhatAClickDoes)
{
    const Control& entry = controls[GetParam()];
    openWindow();
    Scene scene{*form, game, launcher, menus};
    // Online controls sit on the page that Label20 opens, so that page is opened first.
    if (entry.online)
        click(label(*form, "Label20"));
    entry.prepare(scene);
    QWidget* target = control(entry.name);
    ASSERT_NE(target, nullptr);
    // Tab comes from the control before it on its page that can act now, round from the last.
    std::vector<QWidget*> page;
    // The controls of the target's page, in table order, which is the expected Tab order.
    for (const Control& other : controls)
        if (other.online == entry.online)
            page.push_back(control(other.name));
    auto at = std::ranges::find(page, target);
    QWidget* before = nullptr;
    // Walks backwards from the target, wrapping from the first entry to the last, until it finds
    // an enabled control. For Label19, the first main-page entry, the walk wraps round to Label20.
    do {
        at = at == page.begin() ? std::prev(page.end()) : std::prev(at);
        before = *at;
    } while (!before->isEnabled());
    before->setFocus(Qt::OtherFocusReason);
    // The picture without focus is taken now, so the picture with focus can be compared against
    // it.
    const QImage withoutFocus = target->grab().toImage();

    press(Qt::Key_Tab);

    ASSERT_EQ(form->focusWidget(), target) << "after " << before->objectName().toStdString();
    EXPECT_NE(target->grab().toImage(), withoutFocus) << "the focus shows";
    EXPECT_FALSE(target->toolTip().isEmpty());
    for (const Qt::Key key : entry.keys)
        press(key);
    entry.check(scene);
    QStringList withDocument;
    // Any ClickLabel that holds a QTextDocument child is named in the failure, and the test
    // expects none.
    for (const ClickLabel* label : form->findChildren<ClickLabel*>())
        if (label->findChild<QTextDocument*>())
            withDocument << label->objectName();
    EXPECT_EQ(withDocument, QStringList()) << "labels draw their captions as displays do";
}

std::string controlName(const ::testing::TestParamInfo<std::size_t>& info)
{
    // Parentheses are not allowed in test names, so File1(4) becomes File1_4 and Option1(0)
    // becomes Option1_0.
    std::string name = controls[info.param].name;
    std::ranges::replace(name, '(', '_');
    std::erase(name, ')');
    return name;
}

// One test for each table index, from 0 up to one less than the number of rows.
INSTANTIATE_TEST_SUITE_P(Keyboard, EachControl, ::testing::Range(std::size_t{0}, controls.size()), controlName);

TEST_F(Keyboard, TabGoesRoundEachPageAloneAndPassesOverDisplaysAndDisabledControls)
{
    openWindow();
    label(*form, "Label20")->setFocus(Qt::OtherFocusReason);
    // The cycle starts at Label20, so Label20 comes last once Tab wraps back to it.
    EXPECT_EQ(tabCycle(), QStringList({"Label19", "Check4", "List2", "Frame1", "Label5", "Label1", "File1(4)", "CarFile",
                                       "DateList", "Check1", "Check5", "Label20"}));

    click(label(*form, "Label20"));
    // "OK" beside the script box waits for a script to act on.
    QStringList onlinePage{"Check3", "Label23", "Label21", "Label13", "Label12", "Label10", "Label14",
                           "Label18", "MISNList", "Label24", "Option1(0)", "Command1", "Check2"};
    EXPECT_EQ(tabCycle(), onlinePage) << "the main page under the online page is out of reach";
    // Shift+Tab must visit the same stops in reverse. Starting from Check2, reversing gives
    // Check2, Command1 and on to Check3. Moving the first entry to the end makes the list begin at
    // Command1 and end back at Check2.
    std::ranges::reverse(onlinePage);
    onlinePage.append(onlinePage.takeFirst());
    EXPECT_EQ(tabCycle(Qt::ShiftModifier), onlinePage);
}

TEST_F(Keyboard, AClickAloneShowsNoFocusFrame)
{
    openWindow();
    const QImage designed = label(*form, "Label5")->grab().toImage();
    // Focus given as if by a mouse click must leave the label's pixels exactly as designed.
    label(*form, "Label5")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(label(*form, "Label5")->grab().toImage(), designed);
}

TEST_F(Keyboard, ACaptionCutShortLeadsTheToolTipBeforeTheHint)
{
    openWindow();
    click(label(*form, "Label20"));
    const QString name = QStringLiteral("4A Very Long Scenario Script Name For The Box.txt");
    label(*form, "Label13")->setText(name);
    // The label is painted before shownCaption is read, and again after each new text.
    label(*form, "Label13")->grab();
    ASSERT_NE(label(*form, "Label13")->shownCaption(), name);
    QTextDocument tip;
    tip.setHtml(label(*form, "Label13")->toolTip());
    // Non-breaking spaces from the tool tip's HTML become plain spaces before the comparison.
    const QString shown = tip.toPlainText().replace(QChar::Nbsp, u' ');
    // When the caption is cut, the full name comes first, then a newline, then the hint starting
    // with Double-click.
    EXPECT_TRUE(shown.startsWith(name + "\nDouble-click")) << shown.toStdString();

    label(*form, "Label13")->setText(QStringLiteral("3Channel.txt"));
    label(*form, "Label13")->grab();
    // A name that fits leaves the hint alone at the start of the tool tip.
    EXPECT_TRUE(label(*form, "Label13")->toolTip().startsWith("Double-click"));
}

} // namespace
