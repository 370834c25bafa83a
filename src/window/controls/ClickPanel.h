#pragma once

#include "window/controls/Panel.h"

// A panel whose free area (not covered by a child control) can be clicked. A click on one of
// its controls stays with that control, even one that ignores it, such as a plain label. Given
// the focus, it takes Enter and Space as that click; its tool tip tells about the free area and
// so shows only there.
class ClickPanel : public Panel {
    Q_OBJECT
public:
    using Panel::Panel;

Q_SIGNALS:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
