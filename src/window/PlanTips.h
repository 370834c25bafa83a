#pragma once

#include "core/operations/Preview.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <map>

class QListWidget;

// Tool tips over the entries of the lists that load: under the list's own hint, one line of what
// a click on the entry would do, planned when the tip is asked for and kept until forget().
class PlanTips : public QObject {
public:
    // What a click on an entry would do, found for the entry's row.
    using Plan = std::function<Preview(int row)>;

    using QObject::QObject;

    void add(QListWidget* list, Plan plan);
    // The folder, or a choice a plan depends on, changed: plans are made again when next asked for.
    void forget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString summaryOf(QListWidget* list, int row);

    // The lists by their viewports, which receive the tool tip events.
    std::map<QObject*, std::pair<QListWidget*, Plan>> lists_;
    QHash<QString, QString> summaries_;
};
