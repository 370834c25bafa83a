#include "window/controls/ClickList.h"

#include "window/KeyFocus.h"

#include <QKeyEvent>

void ClickList::keyPressEvent(QKeyEvent* event)
{
    QListWidgetItem* entry = currentItem();
    if (!entry || !isActivationKey(*event)) {
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    setCurrentItem(entry);
    Q_EMIT itemClicked(entry);
    // A list hidden while its click works (the save list is) loses the keyboard to the next
    // control, where a second Enter would start another load: the keyboard comes back.
    if (isVisible() && window()->focusWidget() != this)
        setFocus(Qt::OtherFocusReason);
}
