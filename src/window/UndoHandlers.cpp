#include "window/VelkForm.h"

#include "window/ClickLabel.h"
#include "core/platform/QtText.h"
#include "core/operations/FolderChanges.h"
#include "core/undo/OriginalExe.h"
#include "core/undo/DroppedAreas.h"

#include <QDeadlineTimer>
#include <QMenu>
#include <QTimer>

#include <chrono>

namespace {

// How long each idle moment of the window removes dropped undo areas: short enough that a paint
// or a click waiting behind it is not felt.
constexpr std::chrono::milliseconds removalSlice{10};

} // namespace

void VelkForm::clearDroppedAreas()
{
    if (!areaClearing_) {
        areaClearing_ = new QTimer(this);
        areaClearing_->setInterval(0);
        connect(areaClearing_, &QTimer::timeout, this, [this] {
            if (!removeDroppedAreas(files(), MyDir, QDeadlineTimer(removalSlice)))
                areaClearing_->stop();
        });
    }
    areaClearing_->start();
}

void VelkForm::UndoLastChange()
{
    if (!changeToUndo(files(), places()))
        return;
    const Outcome outcome = undoChange(files(), places());
    ShowFolder();
    tellOutcome(outcome);
}

void VelkForm::RestoreOriginalExe()
{
    tellOutcome(restoreKeptExe(files(), places()));
}

std::unique_ptr<QMenu> VelkForm::StatusMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    const std::optional<std::string> change = changeToUndo(files(), places());
    // A menu takes "&" as the mark of its shortcut key; names show theirs.
    QAction* undo = menu->addAction(change ? QStringLiteral("Undo: ") + qtText(*change).replace(u'&', QStringLiteral("&&"))
                                          : QStringLiteral("Undo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(change.has_value());
    connect(undo, &QAction::triggered, this, [this] { guarded([this] { UndoLastChange(); }); });
    QAction* restore = menu->addAction(QStringLiteral("Restore original eaw.exe"));
    restore->setEnabled(originalExeKept(files(), places()));
    connect(restore, &QAction::triggered, this, [this] { guarded([this] { RestoreOriginalExe(); }); });
    return menu;
}

void VelkForm::Label1_ContextMenu(QPoint position)
{
    StatusMenu()->exec(Label1->mapToGlobal(position));
}
