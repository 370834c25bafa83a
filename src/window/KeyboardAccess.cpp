#include "window/KeyboardAccess.h"

#include "window/controls/ClickLabel.h"
#include "window/controls/ClickPanel.h"
#include "window/controls/FileListBox.h"
#include "window/VelkForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>

namespace {

using KeyAction = ClickLabel::KeyAction;

void chain(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// The keyboard goes onto the online page when it opens and back to the button that opens it when
// it closes, so that it is never left on a control that cannot be seen.
class PageFocus : public QObject {
public:
    PageFocus(QWidget* page, QWidget* first, QWidget* opener)
        : QObject(page), page_(page), first_(first), opener_(opener)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != page_)
            return false;
        if (event->type() == QEvent::Show) {
            first_->setFocus(Qt::OtherFocusReason);
        } else if (event->type() == QEvent::Hide) {
            const QWidget* focus = page_->window()->focusWidget();
            if (!focus || page_->isAncestorOf(focus))
                opener_->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QWidget* page_;
    QWidget* first_;
    QWidget* opener_;
};

} // namespace

void setUpKeyboard(VelkForm& form)
{
    for (ClickLabel* button : {form.Label19, form.Label20, form.Label5, form.Label24, form.Label23, form.Label21,
                               form.Label11, form.Label18})
        button->setKeyAction(KeyAction::Click);
    for (ClickLabel* copyBox : {form.Label13, form.Label12})
        copyBox->setKeyAction(KeyAction::DoubleClick);
    for (ClickLabel* pasteBox : {form.Label10, form.Label14})
        pasteBox->setKeyAction(KeyAction::Point);
    form.Label1->setKeyAction(KeyAction::ContextMenu);
    // A push button takes Enter as Space only when it is marked so; it looks the same.
    form.Command1->setAutoDefault(true);
    form.Frame1->setFocusPolicy(Qt::TabFocus);
    new PageFocus(form.Frame4, form.Check2, form.Label20);

    // Each page in reading order: the right-hand column from "Fly!" down, the career panel, and
    // last the button to the other page; on the online page column by column. Qt stops only at
    // the chosen one of the AI slots, and the arrow keys move between them.
    chain({form.Label19, form.Check4, form.List2, form.Frame1, form.Label5, form.Label1, form.File1_4, form.CarFile,
           form.DateList, form.Check1, form.Check5, form.Label20});
    chain({form.Check2, form.Check3, form.Label23, form.Label21, form.Label13, form.Label12, form.Label10, form.Label11,
           form.Label14, form.Label18, form.MISNList, form.Label24, form.Option1[0], form.Option1[2], form.Option1[1],
           form.Option1[3], form.Command1});
}
