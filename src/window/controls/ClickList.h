#pragma once

#include <QListWidget>

// A list whose entries are clicked to act: Enter or Space on the current entry selects it and
// runs what a click on it runs, as the arrow keys move from entry to entry.
class ClickList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
