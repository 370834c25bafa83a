#include "window/ClickPanel.h"

#include <QChildEvent>
#include <QMouseEvent>

void ClickPanel::childEvent(QChildEvent* event)
{
    // A control is polished before it is first shown, so before it can be clicked.
    if (event->type() == QEvent::ChildPolished && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_NoMousePropagation);
    Panel::childEvent(event);
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    Panel::mouseReleaseEvent(event);
}
