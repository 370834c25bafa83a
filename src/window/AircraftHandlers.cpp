#include "window/VelkForm.h"
#include "core/platform/QtText.h"

#include "core/aircraft/AiSlots.h"
#include "core/aircraft/PlaneNames.h"
#include "core/aircraft/SlotRecord.h"
#include "core/operations/FolderChanges.h"
#include "window/ClickLabel.h"
#include "core/platform/GamePath.h"
#include "core/platform/Locate.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The editor works only on the full table of the game's thirty aircraft.
constexpr int editorListSize = 30;

// The option selected after a choice for each slot: down the column Allied Fighter, Allied
// Bomber, Axis Fighter, Axis Bomber, where it stays.
constexpr std::array<int, 4> optionAfterChoice{2, 3, 1, 3};

bool allSlotsShown(const std::array<ClickLabel*, 4>& slotLabels)
{
    return std::ranges::none_of(slotLabels, [](const ClickLabel* label) { return label->text().isEmpty(); });
}

} // namespace

void VelkForm::LoadPnames()
{
    MISNList->clear();
    try {
        const std::vector<std::string> names = readPlaneNames(files(), inGame("pnames.str"));
        for (std::size_t index = 0; index < names.size(); ++index)
            MISNList->addItem(qtText(planeEntryText(int(index), names[index])));
    } catch (const FileError& error) {
        tell("The aircraft list stays empty: the plane-name table could not be used.", {error.problem()});
    }
    for (ClickLabel* label : planename)
        label->setText(QString());
    Option1[0]->setChecked(true);
}

void VelkForm::InitMISN()
{
    setSlotTemplate(MISN);
}

bool VelkForm::ShowCurrentSlots()
{
    File1_3.setPattern("misn40.dat");
    if (File1_3.count() > 1)
        return false;
    // The list holds plain files only; something else under the name (a FIFO, a link that leads
    // nowhere) is read all the same, so that its refusal is told.
    const std::filesystem::path file =
        File1_3.count() == 1 ? File1_3.path() / pathFromUtf8(File1_3.entry(0)) : inGame("misn40.dat");
    if (!isThere(files(), file))
        return false;
    std::array<int, 4> slots{};
    try {
        slots = readSlotBytes(files(), file);
    } catch (const FileError& error) {
        tell("The current AI slots cannot be shown.", {error.problem()});
        return false;
    }
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        planename[slot]->setText(listEntry(MISNList, slots[slot]));
        // A later write keeps the aircraft shown for a slot that is not chosen again.
        MISN.setCell(slotCells[slot].row, slotCells[slot].column, std::to_string(slots[slot]));
    }
    return true;
}


void VelkForm::MISNList_Click()
{
    if (MISNList->count() != editorListSize)
        return;
    const int planeIndex = MISNList->currentRow();
    if (planeIndex < 0)
        return;
    for (std::size_t option = 0; option < Option1.size(); ++option) {
        if (!Option1[option]->isChecked())
            continue;
        MISN.setCell(slotCells[option].row, slotCells[option].column, std::to_string(planeIndex));
        planename[option]->setText(listEntry(MISNList, planeIndex));
        if (optionAfterChoice[option] != int(option)) {
            Option1[std::size_t(optionAfterChoice[option])]->setChecked(true);
            return;
        }
        break;
    }
    Command1->setEnabled(allSlotsShown(planename));
}

void VelkForm::Command1_Click()
{
    if (MISNList->count() != editorListSize || !allSlotsShown(planename))
        return;
    const Outcome outcome = writeChosenAiSlots(files(), places(), MISN);
    tellOutcome(outcome);
    if (outcome.done && Check1->isChecked())
        Label12->setText(qtText(aiCombinationOf(MISN)));
}


void VelkForm::Label18_Click()
{
    const std::string received = Label14->text().toStdString();
    const Outcome outcome = applyReceivedAiCombination(files(), places(), received);
    tellOutcome(outcome);
    if (!outcome.done)
        return;
    // A later choice of single slots keeps the received aircraft in the others.
    InitMISN();
    setAiCombination(MISN, received);
}
