#include "window/ToolTips.h"

#include "window/controls/ClickLabel.h"
#include "window/controls/ClickPanel.h"
#include "window/controls/FileListBox.h"
#include "window/PlanTips.h"
#include "window/VelkForm.h"
#include "core/operations/ScenarioLoads.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

void setToolTips(VelkForm& form)
{
    const std::pair<ClickLabel*, const char*> labels[] = {
        {form.Label19, "Starts the game"},
        {form.Label5, "Removes the loose scenario files from the game folder"},
        {form.Label1, "Right-click for undo and other game folders"},
        {form.Label20, "Shows the online settings page"},
        {form.Label23, "Writes Groundstart and No AIs into eaw.ini"},
        {form.Label21, "Saves eaw.ini as \"Set these values\" does and returns to the main page"},
        {form.Label13, "Double-click to copy the loaded script's name, to paste it into the online chat"},
        {form.Label12, "Double-click to copy the chosen AIs, to paste them into the online chat"},
        {form.Label10, "Point here to take a script name copied from the online chat"},
        {form.Label11, "Loads the script named in the box beside it"},
        {form.Label14, "Point here to take the AIs copied from the online chat"},
        {form.Label18, "Writes the AIs in the box beside it into the mission files"},
        {form.Label24, "Returns to the main page"},
    };
    for (const auto& [label, hint] : labels)
        label->setHint(QString::fromUtf8(hint));

    const std::pair<QWidget*, const char*> controls[] = {
        {form.Check4, "When ticked, the program closes once the game has started"},
        {form.List2, "Click a music set to make it the one the game plays"},
        {form.Frame1, "Click a free spot of this panel to read the save list again"},
        {form.File1_4, "Click a script to load it"},
        {form.CarFile, "Point at a save to see its date; click it to load the scenario for that date"},
        {form.DateList, "Click a date to load its scenario and its date-related files"},
        {form.Check1, "When ticked, a script load or an AI choice is offered for the online chat, "
                      "and a load from a save also copies the files of its date"},
        {form.Check5, "When ticked, a load adds to what is in the game folder instead of cleaning it up first"},
        {form.Check2, "When ticked, online games you host start on the ground (saved by \"Set these values\")"},
        {form.Check3, "When ticked, online games you host have no additional AIs (saved by \"Set these values\")"},
        {form.MISNList, "Click an aircraft to put it into the AI slot chosen on the right"},
        {form.Command1, "Writes the four chosen AIs into the mission files"},
    };
    for (const auto& [control, tip] : controls)
        control->setToolTip(QString::fromUtf8(tip));
    for (QRadioButton* option : form.Option1)
        option->setToolTip(QStringLiteral("The AI slot that the next click on an aircraft fills"));
}

void setPlanTips(VelkForm& form, PlanTips& tips)
{
    // Each plan runs the load a click on the entry runs, with the same choices.
    const auto cleanUpFirst = [&form] { return !form.Check5->isChecked(); };
    tips.add(form.File1_4, [&form, cleanUpFirst](int row) {
        return previewOf(form.files(), form.places(), [&](FileSystem& planning, RoadObserver& observer) -> Outcome {
            return loadChosenScript(planning, form.places(), form.File1_4->entry(row), cleanUpFirst(), observer);
        });
    });
    tips.add(form.DateList, [&form, cleanUpFirst](int row) {
        return previewOf(form.files(), form.places(), [&](FileSystem& planning, RoadObserver& observer) -> Outcome {
            return loadChosenDateSet(planning, form.places(), listEntry(form.DateList, row).toStdString(),
                                     cleanUpFirst(), observer);
        });
    });
    tips.add(form.CarFile, [&form, cleanUpFirst](int row) {
        return previewOf(form.files(), form.places(), [&](FileSystem& planning, RoadObserver& observer) -> Outcome {
            return loadForCareerSave(planning, form.places(), form.CarFile->entry(row), cleanUpFirst(),
                                     form.Check1->isChecked(), observer);
        });
    });
    for (QCheckBox* choice : {form.Check1, form.Check5})
        QObject::connect(choice, &QCheckBox::toggled, &tips, &PlanTips::forget);
}
