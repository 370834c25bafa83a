#include "window/LoadView.h"

#include "window/VelkForm.h"

LoadView::LoadView(VelkForm& form, QString loadingStatus) : form_(form), loadingStatus_(std::move(loadingStatus)) {}

void LoadView::stageStarted(LoadStage stage)
{
    form_.showStatus(stage == LoadStage::CleaningUp ? QStringLiteral("Cleaning up.....") : loadingStatus_);
}
