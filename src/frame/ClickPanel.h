#pragma once

#include <QGroupBox>

// A captioned panel whose free area (not covered by a child control) can be clicked.
class ClickPanel : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
