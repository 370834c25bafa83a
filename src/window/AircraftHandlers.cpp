#include "window/VelkForm.h"
#include "core/base/QtText.h"

#include "core/aircraft/AiSlots.h"
#include "core/aircraft/PlaneNames.h"
#include "core/aircraft/SlotRecord.h"
#include "core/operations/FolderChanges.h"
#include "window/ClickLabel.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"

#include <QButtonGroup>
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

std::string combinationOf(const std::array<int, 4>& slots)
{
    MisnGrid grid;
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        grid.setCell(slotCells[slot].row, slotCells[slot].column, std::to_string(slots[slot]));
    return aiCombinationOf(grid);
}

QStringList shownEntries(const std::vector<std::string>& entries)
{
    QStringList shown;
    for (const std::string& entry : entries)
        shown << qtText(entry);
    return shown;
}

QStringList entriesOf(const QListWidget& list)
{
    QStringList entries;
    for (int index = 0; index < list.count(); ++index)
        entries << list.item(index)->text();
    return entries;
}

} // namespace

bool VelkForm::LoadPnames(Reports& told)
{
    QStringList entries;
    const std::filesystem::path table = inGame("pnames.str");
    try {
        // A scenario need not bring a table: without one there is nothing to choose from.
        if (isThere(files(), table))
            entries = shownEntries(planeEntries(readPlaneNames(files(), table)));
    } catch (const FileError& error) {
        told.push_back({"The aircraft list stays empty: the plane-name table could not be used.", {error.problem()}});
    }
    if (entries == entriesOf(*MISNList))
        return false;
    MISNList->clear();
    MISNList->addItems(entries);
    for (ClickLabel* label : planename)
        label->setText(QString());
    Option1[0]->setChecked(true);
    return true;
}

void VelkForm::InitMISN()
{
    setSlotTemplate(MISN);
}

std::optional<std::array<int, 4>> VelkForm::ShowCurrentSlots(Reports& told)
{
    File1_3.setPattern("misn40.dat");
    if (File1_3.count() > 1)
        return std::nullopt;
    // The list holds plain files only; something else under the name (a FIFO, a link that leads
    // nowhere) is read all the same, so that its refusal is told.
    const std::filesystem::path file =
        File1_3.count() == 1 ? File1_3.path() / pathFromUtf8(File1_3.entry(0)) : inGame("misn40.dat");
    if (!isThere(files(), file))
        return std::nullopt;
    std::array<int, 4> slots{};
    try {
        slots = readSlotBytes(files(), file);
    } catch (const FileError& error) {
        told.push_back({"The current AI slots cannot be shown.", {error.problem()}});
        return std::nullopt;
    }
    if (slotsPicked_)
        return slots;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        planename[slot]->setText(listEntry(MISNList, slots[slot]));
        // A later write keeps the aircraft shown for a slot that is not chosen again.
        MISN.setCell(slotCells[slot].row, slotCells[slot].column, std::to_string(slots[slot]));
    }
    return slots;
}

std::optional<std::string> VelkForm::showAircraft(bool scriptLoaded, Reports& told)
{
    // The plane list is shown while the record names a loaded scenario.
    bool listChanged = false;
    if (scriptLoaded)
        listChanged = LoadPnames(told);
    else if (MISNList->count() > 0) {
        MISNList->clear();
        listChanged = true;
    }
    // Choices made from another list would name other aircraft.
    if (listChanged)
        slotsPicked_ = false;
    if (!slotsPicked_) {
        for (ClickLabel* label : planename)
            label->setText(QString());
        InitMISN();
    }
    const std::optional<std::array<int, 4>> slots = ShowCurrentSlots(told);
    Command1->setEnabled(MISNList->count() == editorListSize && allSlotsShown(planename));
    if (!slots)
        return std::nullopt;
    return combinationOf(*slots);
}

void VelkForm::MISNList_Click()
{
    if (MISNList->count() != editorListSize)
        return;
    const int planeIndex = MISNList->currentRow();
    if (planeIndex < 0)
        return;
    const int checked = Option1Group->checkedId();
    if (checked < 0)
        return;
    const auto option = std::size_t(checked);
    MISN.setCell(slotCells[option].row, slotCells[option].column, std::to_string(planeIndex));
    planename[option]->setText(listEntry(MISNList, planeIndex));
    slotsPicked_ = true;
    Option1[std::size_t(optionAfterChoice[option])]->setChecked(true);
    Command1->setEnabled(allSlotsShown(planename));
}

void VelkForm::Command1_Click()
{
    if (MISNList->count() != editorListSize || !allSlotsShown(planename))
        return;
    const Outcome outcome = writeChosenAiSlots(files(), places(), MISN);
    if (outcome.done) {
        slotsPicked_ = false;
        if (Check1->isChecked())
            Label12->setText(qtText(aiCombinationOf(MISN)));
    }
    ShowFolder();
    tellOutcome(outcome);
}

void VelkForm::Label18_Click()
{
    const std::string received = Label14->text().toStdString();
    const Outcome outcome = applyReceivedAiCombination(files(), places(), received);
    if (outcome.done) {
        slotsPicked_ = false;
        if (Check1->isChecked())
            Label12->setText(qtText(received));
    }
    ShowFolder();
    tellOutcome(outcome);
}
