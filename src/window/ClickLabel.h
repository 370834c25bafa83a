#pragma once

#include "window/CaptionFit.h"

#include <QColor>
#include <QFont>
#include <QLabel>

// A label that serves as a button or as a box the pointer is moved over. A disabled label
// receives no mouse events, so it ignores clicks. Whatever caption it is given is shown in its
// design font, or smaller when it does not fit at that size. It may be filled with a colour and
// framed by a black line, as the design's boxes are.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setDesignFont(const QFont& font);
    const QFont& designFont() const { return designFont_; }
    // An invalid colour leaves the label transparent.
    void setBox(const QColor& background, bool border);
    // The caption as it was last painted: the text, or, when it does not fit even at the smallest
    // size, as much of it as fits, ending in an ellipsis (the whole text is then the tool tip).
    QString shownCaption() const { return elided_.isEmpty() ? text() : elided_; }

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void mouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void fitCaption();

    QColor background_;
    bool border_ = false;
    QFont designFont_;
    // What the font was last fitted to, and where and how it is drawn cut short.
    QString fittedText_;
    QSize fittedSize_;
    QString elided_;
    CaptionLayout elidedLayout_;
};
