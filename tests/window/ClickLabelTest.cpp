#include "window/controls/ClickLabel.h"
#include "window/FormLook.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <ostream>
#include <string>

namespace {

using KeyAction = ClickLabel::KeyAction;

// A label of the window that takes the keyboard: its size and look, the caption it starts with
// and the one it is given.
struct KeyLabel {
    const char* name;
    KeyAction action;
    QRect place;
    LabelLook look;
    const char* caption;
    const char* next;
};

void PrintTo(const KeyLabel& label, std::ostream* out)
{
    *out << label.name;
}

const KeyLabel keyLabels[]{
    {"Fly", KeyAction::Click, twips(0, 0, 2715, 735),
     {.back = "#0000FF", .text = "#FFFFFF", .border = true, .centred = true, .points = 18, .bold = true}, "Fly!",
     "Fly"},
    {"OnlinePage", KeyAction::Click, twips(0, 0, 2685, 2895),
     {.back = "#80FF80", .border = true, .centred = true, .points = 9.75},
     "Show online settings and eaw.ini modification page", "Show online settings"},
    {"Script", KeyAction::DoubleClick, twips(0, 0, 1275, 345), {.back = "#FFFFC0", .border = true}, "", "41Bulge.txt"},
    {"Pasted", KeyAction::Point, twips(0, 0, 1425, 315), {.back = "#FFFFC0", .border = true}, "", "03120029"},
    {"Status", KeyAction::ContextMenu, twips(0, 0, 525, 255), {.back = "#C0FFFF", .border = true}, "Ready", "Wait"},
};

class TakingTheKeyboard : public ::testing::TestWithParam<KeyLabel> {};

// A label looks the same whether it takes the keyboard or is only a display, and keeps no text
// document of its own, however its caption comes and it gets the keyboard.
TEST_P(TakingTheKeyboard, LooksAsADisplayAndKeepsNoTextDocument)
{
    const KeyLabel& entry = GetParam();
    QWidget window;
    window.resize(entry.place.width() * 2, entry.place.height());
    const QString caption = QString::fromUtf8(entry.caption);
    ClickLabel* display = makeLabel(&window, "display", caption, entry.place, entry.look);
    const QRect beside = entry.place.translated(entry.place.width(), 0);
    ClickLabel* label = makeLabel(&window, "label", caption, beside, entry.look);
    label->setKeyAction(entry.action);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_EQ(label->grab().toImage(), display->grab().toImage());
    for (ClickLabel* each : {display, label})
        each->setText(QString::fromUtf8(entry.next));
    label->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(label->grab().toImage(), display->grab().toImage()) << "given the keyboard by a click";
    label->clearFocus();
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(label->hasFocus());

    EXPECT_EQ(label->findChild<QTextDocument*>(), nullptr);
}

std::string keyLabelName(const ::testing::TestParamInfo<KeyLabel>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(ClickLabel, TakingTheKeyboard, ::testing::ValuesIn(keyLabels), keyLabelName);

} // namespace
