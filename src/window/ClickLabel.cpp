#include "window/ClickLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

void ClickLabel::setDesignFont(const QFont& font)
{
    designFont_ = font;
    setFont(font);
    fittedSize_ = {};
}

void ClickLabel::setBox(const QColor& background, bool border)
{
    background_ = background;
    border_ = border;
    // The caption starts one pixel right of the line.
    setContentsMargins(border ? 2 : 0, border ? 1 : 0, border ? 1 : 0, border ? 1 : 0);
    update();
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
    const QFont fitted = fittedFont(fittedText_, designFont_, layout);
    setFont(fitted);
    // A name too long for the box even at the smallest size shows as much of it as fits; above
    // that size, the caption fits.
    const bool fits = fitted.pointSizeF() > smallestCaptionPoints || captionFits(fittedText_, fitted, layout);
    elided_ = fits ? QString() : elidedCaption(fittedText_, fitted, layout);
    elidedLayout_ = layout;
    setToolTip(elided_.isEmpty() ? QString() : Qt::convertFromPlainText(fittedText_));
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    // Captions are set from every part of the program; the one place that sees each of them
    // before it is shown is the paint.
    fitCaption();
    // Painted here rather than filled by Qt, so that the label stays transparent to Qt and what
    // lies under it still repaints, as with every other label.
    if (background_.isValid())
        QPainter(this).fillRect(rect(), background_);
    if (elided_.isEmpty()) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        style()->drawItemText(&painter, elidedLayout_.box.toAlignedRect(), elidedLayout_.flags & ~Qt::TextWordWrap,
                              palette(), isEnabled(), elided_, foregroundRole());
    }
    if (border_) {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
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
