#include "window/KeyFocus.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

bool isActivationKey(const QKeyEvent& event)
{
    // Held down, a key would start the same load again and again.
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
}

void drawFocusFrame(QPainter& painter, const QWidget& widget, const QRectF& frame)
{
    // As Qt's own controls do, the frame waits for the keyboard: a click alone leaves the look
    // as designed.
    if (!widget.hasFocus() || !widget.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    painter.save();
    painter.setPen(QPen(widget.palette().color(widget.foregroundRole()), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}
