#include "window/VelkForm.h"

#include "core/operations/ScenarioLoads.h"
#include "core/base/QtText.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "window/LoadView.h"

#include <QCheckBox>
#include <QListWidget>

LoadPlaces VelkForm::places() const
{
    return {MyDir, VelkDir};
}

void VelkForm::ShowCleanUp()
{
    // The texts received from other players were meant for the scenario that was cleaned away.
    showCaption(Label10, QString());
    showCaption(Label14, QString());
}

void VelkForm::ShowLoad(const LoadOutcome& outcome)
{
    if (outcome.cleanUp)
        ShowCleanUp();
    showFolderAfter(outcome);
    showStatus(QStringLiteral("Ready"));
}

void VelkForm::CleanUp()
{
    const CleanUpOutcome outcome = cleanUpGameFolder(files(), places());
    ShowCleanUp();
    showFolderAfter(outcome);
}

void VelkForm::Label5_Click()
{
    showStatus(QStringLiteral("Cleaning up....."));
    CleanUp();
    showStatus(QStringLiteral("Ready"));
}

void VelkForm::File1_Click()
{
    const std::string script = File1_4->selectedEntry();
    if (script.empty())
        return;
    LoadView view(*this, QStringLiteral("Copying files....."));
    const LoadOutcome outcome = loadChosenScript(files(), places(), script, !Check5->isChecked(), view);
    ShowLoad(outcome);
    // The name offered to other players is the one the record keeps.
    if (outcome.done)
        showCaption(Label13, Check1->isChecked() && outcome.recorded ? qtText(outcome.recorded->script) : QString());
}
