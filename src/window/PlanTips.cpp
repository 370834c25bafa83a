/*
 * Shows, over each entry of a registered list, the list's own hint followed by one line of what a
 * click on that entry would do. add() makes this object the event filter of the list's viewport
 * and keeps the list with its plan. eventFilter() catches tool tip events there and asks
 * summaryOf() for the row's line. summaryOf() runs the plan at most once per entry and caches the
 * text until forget() empties the cache.
 */
#include "window/PlanTips.h"

#include "core/base/QtText.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>

void PlanTips::add(QListWidget* list, Plan plan)
{
    // The viewport, not the list, receives the tool tip events, so it is both the filtered object
    // and the map key; adding the same list again keeps the first plan, since emplace never
    // replaces.
    list->viewport()->installEventFilter(this);
    lists_.emplace(list->viewport(), std::pair(list, std::move(plan)));
}

void PlanTips::forget()
{
    summaries_.clear();
}

QString PlanTips::summaryOf(QListWidget* list, int row)
{
    // The key is the list's object name plus the entry's text, so a row whose text is unchanged
    // reuses its summary even after rows shift, and two lists need different object names.
    const QString key = list->objectName() + u'/' + list->item(row)->text();
    if (const auto kept = summaries_.constFind(key); kept != summaries_.constEnd())
        return *kept;
    QString summary;
    try {
        const Preview preview = lists_.at(list->viewport()).second(row);
        if (preview.outcome.succeeded())
            summary = qtText(planSummary(preview.plan));
        else if (!preview.outcome.reports.empty())
            summary = QStringLiteral("Would not load as it is now: ") + qtText(preview.outcome.reports.front().summary);
        else
            summary = QStringLiteral("Would not load as it is now.");
    } catch (const std::exception& error) {
        // A tip is no place for a message window: a click on the entry tells the player.
        summary = QStringLiteral("What it would do could not be found: ") + qtText(error.what());
    }
    // A failed plan's message is cached too, so the plan is not run again before forget().
    summaries_.insert(key, summary);
    return summary;
}

bool PlanTips::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = lists_.find(watched);
    // Events other than tool tips, and objects never added, pass on untouched.
    if (event->type() != QEvent::ToolTip || found == lists_.end())
        return false;
    QListWidget* list = found->second.first;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = list->indexAt(help->pos());
    // Away from the entries, the list's own hint.
    if (!index.isValid())
        return false;
    // Passing the entry's rectangle hides the tip once the pointer leaves that entry.
    QToolTip::showText(help->globalPos(), list->toolTip() + u'\n' + summaryOf(list, index.row()), list->viewport(),
                       list->visualRect(index));
    return true;
}
