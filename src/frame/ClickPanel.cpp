/*
 * Emits clicked on a left-button release that ends inside the panel.
 */
#include "frame/ClickPanel.h"

#include <QMouseEvent>

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QGroupBox::mouseReleaseEvent(event);
}
