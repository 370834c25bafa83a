#pragma once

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
    // What the font was last fitted to.
    QString fittedText_;
    QSize fittedSize_;
};
