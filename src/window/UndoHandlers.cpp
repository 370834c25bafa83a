#include "window/VelkForm.h"

#include "window/ClickLabel.h"
#include "core/platform/QtText.h"
#include "core/aircraft/AiSlots.h"
#include "core/loading/LoadRecord.h"
#include "core/operations/FolderChanges.h"
#include "core/undo/OriginalExe.h"
#include "core/undo/DroppedAreas.h"
#include "core/undo/UndoLastChange.h"

#include <QDeadlineTimer>
#include <QListWidget>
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

void VelkForm::showFolderAgain()
{
    LoadRecord record;
    try {
        record = readLoadRecord(files(), loadRecordPath(files(), VelkDir));
    } catch (const FileError& error) {
        tell("The record of the last load could not be read.", {error.problem()});
    }
    showCaption(Label7, qtText(record.script));
    showCaption(Label8, qtText(record.dateSet));
    MISNList->clear();
    for (ClickLabel* label : planename)
        label->setText(QString());
    if (!record.script.empty())
        LoadPnames();
    const bool slotsShown = ShowCurrentSlots();
    LoadMusicList();
    // The texts offered to other players stay only while they still name what is in the folder.
    if (Label13->text() != qtText(record.script))
        showCaption(Label13, QString());
    if (!slotsShown || Label12->text() != qtText(aiCombinationOf(MISN)))
        showCaption(Label12, QString());
}

void VelkForm::UndoLastChange()
{
    if (!changeToUndo(files(), places()))
        return;
    const Outcome outcome = undoChange(files(), places());
    showFolderAgain();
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
