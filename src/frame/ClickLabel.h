#pragma once

#include <QLabel>

// A label that serves as a button or as a box the pointer is moved over. A disabled label
// receives no mouse events, so it ignores clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void mouseMoved(QPoint position);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
