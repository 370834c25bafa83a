#include "frame/ClickLabel.h"

#include "frame/CaptionFit.h"

#include <QMouseEvent>

void ClickLabel::setDesignFont(const QFont& font)
{
    designFont_ = font;
    setFont(font);
    fittedSize_ = {};
}

void ClickLabel::fitCaption()
{
    if (text() == fittedText_ && size() == fittedSize_)
        return;
    fittedText_ = text();
    fittedSize_ = size();
    CaptionLayout layout = captionLayout(this);
    // A caption that starts at the left must also end before a neighbour that lies in its box.
    if ((alignment() & Qt::AlignLeft) && parentWidget()) {
        QList<QWidget*> neighbours = parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        neighbours.removeOne(this);
        layout.box = roomBefore(layout.box.translated(pos()), neighbours).translated(-pos());
    }
    setFont(fittedFont(fittedText_, designFont_, layout));
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    // Captions are set from every part of the program; the one place that sees each of them
    // before it is shown is the paint.
    fitCaption();
    QLabel::paintEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}
