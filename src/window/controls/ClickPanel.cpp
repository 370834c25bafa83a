#include "window/controls/ClickPanel.h"

#include "window/KeyFocus.h"

#include <QChildEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

bool ClickPanel::event(QEvent* event)
{
    // The tool tip of a control without one of its own is asked of the panel next: it is not
    // theirs to show.
    if (event->type() == QEvent::ToolTip && childAt(static_cast<QHelpEvent*>(event)->pos())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Taken before the group box, which keeps Space for a check box that this panel lacks.
    if (event->type() == QEvent::KeyPress && isActivationKey(*static_cast<QKeyEvent*>(event))) {
        Q_EMIT clicked();
        return true;
    }
    return Panel::event(event);
}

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

void ClickPanel::paintEvent(QPaintEvent* event)
{
    Panel::paintEvent(event);
    // The title names the panel: the frame goes round it, in the gap of the panel's line.
    QPainter painter(this);
    drawFocusFrame(painter, *this, titleRect().adjusted(-1.5, 0.5, 1.5, -0.5));
}
