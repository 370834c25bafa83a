#include "window/VelkForm.h"

#include "core/base/QtText.h"
#include "core/operations/FolderChanges.h"

#include <QDeadlineTimer>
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
            // A folder put in the game folder's place keeps its own undo areas.
            if (!openedFolder_.isStillThere(files())
                || !removeDroppedUndoAreas(files(), places(), QDeadlineTimer(removalSlice)))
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
    showFolderAfter(outcome);
}

void VelkForm::RestoreOriginalExe()
{
    tellOutcome(restoreKeptExe(files(), places()));
}
