/*
 * Shows each load stage's status text on the host as the stage starts: the clean-up stage has its
 * own text, every other stage the text given at construction.
 */
#include "window/LoadView.h"

#include "window/PageHost.h"

LoadView::LoadView(PageHost& host, QString loadingStatus) : host_(host), loadingStatus_(std::move(loadingStatus)) {}

void LoadView::stageStarted(LoadStage stage)
{
    host_.showStatus(stage == LoadStage::CleaningUp ? QStringLiteral("Cleaning up.....") : loadingStatus_);
}
