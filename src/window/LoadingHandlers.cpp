/*
 * Clean-up and script-load handlers: each runs its operation on the host's files and places and
 * has the host show the outcome, and a finished script load signals the name to offer other
 * players.
 */
#include "window/MainPage.h"

#include "core/base/QtText.h"
#include "core/operations/ScenarioLoads.h"
#include "window/LoadView.h"
#include "window/PageHost.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"

#include <QCheckBox>

void MainPage::CleanUp()
{
    const CleanUpOutcome outcome = cleanUpGameFolder(host_.files(), host_.places());
    host_.ShowCleanUp(outcome);
}

void MainPage::Label5_Click()
{
    // The working text shows while the clean-up runs; the "Ready" that follows may show as "The
    // game is running".
    showStatus(QStringLiteral("Cleaning up....."));
    CleanUp();
    showStatus(QStringLiteral("Ready"));
}

void MainPage::File1_Click()
{
    const std::string script = File1_4->selectedEntry();
    if (script.empty())
        return;
    LoadView view(host_, QStringLiteral("Copying files....."));
    // Check5 is "Load without cleanup", so the cleanup runs only while it is unchecked.
    const LoadOutcome outcome = loadChosenScript(host_.files(), host_.places(), script, !Check5->isChecked(), view);
    host_.ShowLoad(outcome);
    // The name offered to other players is the one the record keeps.
    if (outcome.done)
        Q_EMIT scriptToOffer(Check1->isChecked() && outcome.recorded ? qtText(outcome.recorded->script) : QString());
}
