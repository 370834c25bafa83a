#pragma once

#include "window/CaptionFit.h"

#include <QColor>
#include <QFont>
#include <QLabel>

// A label that serves as a button or as a box the pointer is moved over. A disabled label
// receives no mouse or key events, so it ignores clicks. Whatever caption it is given is shown in
// its design font, or smaller when it does not fit at that size. It may be filled with a colour
// and framed by a black line, as the design's boxes are.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What Enter or Space on the label stands for. A label that stands for none of them is a
    // display and stays out of the Tab chain; the others take the focus by Tab, not by a click.
    enum class KeyAction { None, Click, DoubleClick, Point, ContextMenu };
    void setKeyAction(KeyAction action);

    // Sets the caption. Captions are set here rather than through QLabel, which would give a label
    // that takes the keyboard a text document of its own.
    void setText(const QString& text);

    void setDesignFont(const QFont& font);
    const QFont& designFont() const { return designFont_; }
    // An invalid colour leaves the label transparent.
    void setBox(const QColor& background, bool border);
    // The caption as it was last painted: the text, or, when it does not fit even at the smallest
    // size, as much of it as fits, ending in an ellipsis (the whole text then leads the tool tip).
    QString shownCaption() const { return elided_.isEmpty() ? text() : elided_; }
    // What a click on the label does, told in its tool tip.
    void setHint(const QString& hint);

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void mouseMoved(QPoint position);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitCaption();
    void showToolTip();

    QColor background_;
    bool border_ = false;
    QFont designFont_;
    // What the font was last fitted to, and where and how it is drawn cut short.
    QString fittedText_;
    QSize fittedSize_;
    QString elided_;
    CaptionLayout elidedLayout_;
    KeyAction keyAction_ = KeyAction::None;
    QString hint_;
};
