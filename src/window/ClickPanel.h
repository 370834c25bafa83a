#pragma once

#include "window/Panel.h"

// A panel whose free area (not covered by a child control) can be clicked. A click on one of
// its controls stays with that control, even one that ignores it, such as a plain label.
class ClickPanel : public Panel {
    Q_OBJECT
public:
    using Panel::Panel;

Q_SIGNALS:
    void clicked();

protected:
    void childEvent(QChildEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
