#include "window/VelkForm.h"

#include "core/operations/ScenarioLoads.h"
#include "core/platform/GamePath.h"
#include "core/platform/QtText.h"
#include "window/ClickLabel.h"
#include "window/FileListBox.h"
#include "window/LoadView.h"

#include <QCheckBox>
#include <QListWidget>

#include <algorithm>

namespace {

bool isLeft(const CleanUpOutcome& outcome, std::string_view name)
{
    return std::ranges::any_of(outcome.left, [name](const std::string& entry) { return sameNameIgnoringCase(entry, name); });
}

} // namespace

LoadPlaces VelkForm::places() const
{
    return {MyDir, VelkDir};
}

void VelkForm::ShowCleanUp(const CleanUpOutcome& outcome)
{
    // Label7 and Label8 show the record: while it still names the last load, so do they.
    for (QLabel* label : {Label7, Label8, Label10, Label13, Label14, Label12}) {
        if (outcome.done || (label != Label7 && label != Label8))
            showCaption(label, QString());
    }
    // The aircraft displays describe pnames.str and misn40.dat: they are emptied with those files,
    // and kept while a file that could not be deleted is still there.
    const bool namesKept = isLeft(outcome, "pnames.str");
    const bool slotsKept = namesKept && isLeft(outcome, "misn40.dat");
    if (!slotsKept) {
        for (ClickLabel* label : planename)
            showCaption(label, QString());
    }
    if (!namesKept)
        MISNList->clear();
}

void VelkForm::ShowLoad(const LoadOutcome& outcome)
{
    if (!outcome.script.empty())
        gh = qtText(outcome.script);
    if (outcome.cleanUp)
        ShowCleanUp(*outcome.cleanUp);
    pnameloaded = outcome.pnamesLoaded;
    if (pnameloaded)
        LoadPnames();
    tellOutcome(outcome);
    showStatus(QStringLiteral("Ready"));
}

void VelkForm::CleanUp()
{
    const CleanUpOutcome outcome = cleanUpGameFolder(files(), places());
    ShowCleanUp(outcome);
    tellOutcome(outcome);
}

void VelkForm::Label5_Click()
{
    showStatus(QStringLiteral("Cleaning up....."));
    CleanUp();
    showStatus(QStringLiteral("Ready"));
}

void VelkForm::File1_Click(int Index)
{
    if (Index != 4)
        return;
    const std::string script = File1_4->selectedEntry();
    if (script.empty())
        return;
    LoadView view(*this, QStringLiteral("Copying files....."));
    const LoadOutcome outcome = loadChosenScript(files(), places(), script, !Check5->isChecked(), view);
    ShowLoad(outcome);
    if (!outcome.done)
        return;
    if (outcome.recorded)
        showCaption(Label7, gh);
    Label13->setText(QString());
    if (Check1->isChecked())
        Label13->setText(gh);
}
