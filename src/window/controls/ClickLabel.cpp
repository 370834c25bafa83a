#include "window/controls/ClickLabel.h"

#include "window/KeyFocus.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace {

// QLabel gives a label that can take the keyboard a text document, to select its text and follow
// its links by key. These labels take the keyboard only to stand for a click; the documents of a
// dozen of them took a tenth of the start-up's work and drew their captions a pixel off from where
// every other label draws its own. QLabel goes by the focus policy, so the label has none while
// QLabel takes a caption or is polished.
class FocusPolicyWithdrawn {
public:
    explicit FocusPolicyWithdrawn(QWidget& widget) : widget_(widget), policy_(widget.focusPolicy())
    {
        widget_.setFocusPolicy(Qt::NoFocus);
    }
    ~FocusPolicyWithdrawn() { widget_.setFocusPolicy(policy_); }
    FocusPolicyWithdrawn(const FocusPolicyWithdrawn&) = delete;
    FocusPolicyWithdrawn& operator=(const FocusPolicyWithdrawn&) = delete;

private:
    QWidget& widget_;
    Qt::FocusPolicy policy_;
};

} // namespace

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
    showToolTip();
}

void ClickLabel::setHint(const QString& hint)
{
    hint_ = hint;
    showToolTip();
}

void ClickLabel::showToolTip()
{
    if (elided_.isEmpty()) {
        setToolTip(hint_);
        return;
    }
    const QString caption = Qt::convertFromPlainText(fittedText_);
    setToolTip(hint_.isEmpty() ? caption : caption + Qt::convertFromPlainText(hint_));
}

void ClickLabel::setKeyAction(KeyAction action)
{
    keyAction_ = action;
    setFocusPolicy(action == KeyAction::None ? Qt::NoFocus : Qt::TabFocus);
}

void ClickLabel::setText(const QString& text)
{
    const FocusPolicyWithdrawn withdrawn(*this);
    QLabel::setText(text);
}

bool ClickLabel::event(QEvent* event)
{
    if (event->type() != QEvent::Polish)
        return QLabel::event(event);
    const FocusPolicyWithdrawn withdrawn(*this);
    return QLabel::event(event);
}

void ClickLabel::focusInEvent(QFocusEvent* event)
{
    // QLabel's makes the text document whatever the focus policy, for a text cursor these labels
    // never show.
    QFrame::focusInEvent(event);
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
    QPainter painter(this);
    if (border_) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    drawFocusFrame(painter, *this, QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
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

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (keyAction_ == KeyAction::None || !isActivationKey(*event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    switch (keyAction_) {
    case KeyAction::Click:
        Q_EMIT clicked();
        break;
    case KeyAction::DoubleClick:
        Q_EMIT doubleClicked();
        break;
    case KeyAction::Point:
        Q_EMIT mouseMoved(rect().center());
        break;
    case KeyAction::ContextMenu: {
        // As the menu key asks for it: whoever serves the label's menu serves this one too.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, rect().center(), mapToGlobal(rect().center()));
        QCoreApplication::sendEvent(this, &menu);
        break;
    }
    case KeyAction::None:
        break;
    }
}
