#include "window/KeyboardAccess.h"

#include "window/FormLook.h"
#include "window/controls/ClickLabel.h"

#include <QPushButton>

#include <initializer_list>
#include <vector>

namespace {

using KeyAction = ClickLabel::KeyAction;

void chain(const QWidget& window, std::initializer_list<const char*> names)
{
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* control = namedChild(window, name);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace

void setUpKeyboard(QWidget& window)
{
    const std::pair<std::vector<const char*>, KeyAction> actions[] = {
        {{"Label19", "Label20", "Label5", "Label24", "Label23", "Label21", "Label11", "Label18"}, KeyAction::Click},
        {{"Label13", "Label12"}, KeyAction::DoubleClick},
        {{"Label10", "Label14"}, KeyAction::Point},
        {{"Label1"}, KeyAction::ContextMenu},
    };
    for (const auto& [labels, action] : actions) {
        for (const char* label : labels)
            namedChild<ClickLabel>(window, label)->setKeyAction(action);
    }
    // A push button takes Enter as Space only when it is marked so; it looks the same.
    namedChild<QPushButton>(window, "Command1")->setAutoDefault(true);
    namedChild(window, "Frame1")->setFocusPolicy(Qt::TabFocus);
    // Each page in reading order: the right-hand column from "Fly!" down, the career panel, and
    // last the button to the other page; on the online page column by column. Qt stops only at
    // the chosen one of the AI slots, and the arrow keys move between them.
    chain(window, {"Label19", "Check4", "List2", "Frame1", "Label5", "Label1", "File1(4)", "CarFile", "DateList",
                   "Check1", "Check5", "Label20"});
    chain(window, {"Check2", "Check3", "Label23", "Label21", "Label13", "Label12", "Label10", "Label11", "Label14",
                   "Label18", "MISNList", "Label24", "Option1(0)", "Option1(2)", "Option1(1)", "Option1(3)",
                   "Command1"});
}
