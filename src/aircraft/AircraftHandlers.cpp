/*
 * Runs the aircraft slot editor of VelkForm. MISNList holds the plane names, planename holds the
 * four slot labels, the Option1 buttons pick which slot a click fills, and slotCells name the four
 * cells of the MISN grid. LoadPnames fills the list and clears the labels. ShowCurrentSlots reads
 * the current slots from misn40.dat into the labels and the grid. MISNList_Click puts the clicked
 * plane into the checked slot and moves the check on to the next slot. Command1_Click and
 * Label18_Click write the grid through writeMissionFiles, which tells the player about any file
 * left unwritten.
 */
#include "frame/VelkForm.h"

#include "aircraft/AiCombination.h"
#include "aircraft/PlaneNames.h"
#include "aircraft/SlotRecord.h"
#include "frame/ClickLabel.h"
#include "platform/GamePath.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <stdexcept>

namespace {

// The editor works only on the full table of the game's thirty aircraft.
constexpr int editorListSize = 30;

// The option selected after a choice for each slot: down the column Allied Fighter, Allied
// Bomber, Axis Fighter, Axis Bomber, where it stays.
constexpr std::array<int, 4> optionAfterChoice{2, 3, 1, 3};

bool allSlotsShown(const std::array<ClickLabel*, 4>& slotLabels)
{
    // True only when no slot label is empty; the write button is enabled on this.
    return std::ranges::none_of(slotLabels, [](const ClickLabel* label) { return label->text().isEmpty(); });
}

// Writes the grid into the four mission files; false, with the player told, unless all four
// were written.
bool writeMissionFiles(VelkForm& form)
{
    std::string record;
    try {
        // An error here comes before any file is opened, so no mission file has changed.
        record = slotRecordBytes(form.MISN);
    } catch (const std::invalid_argument& error) {
        form.tell(std::string("The AI slots were not written to any mission file: ") + error.what() + ".");
        return false;
    }
    // Each problem returned is a file that was not written; an empty list means every file was
    // written.
    const Problems problems = writeSlotRecord(form.files(), form.MyDir, record);
    if (problems.empty())
        return true;
    std::string names;
    for (const Problem& problem : problems)
        names += (names.empty() ? "" : ", ") + utf8Name(problem.file.filename());
    form.tell("These mission files were not written and keep their old AI slots: " + names + ".", problems);
    return false;
}

} // namespace

void VelkForm::LoadPnames()
{
    // Cleared first, so a failed read leaves the list empty, as the message says.
    MISNList->clear();
    try {
        const std::vector<std::string> names = readPlaneNames(files(), inGame("pnames.str"));
        for (std::size_t index = 0; index < names.size(); ++index)
            MISNList->addItem(QString::fromStdString(planeEntryText(int(index), names[index])));
    } catch (const FileError& error) {
        tell("The aircraft list stays empty: the plane-name table could not be used.", {error.problem()});
    }
    // With every label empty, allSlotsShown stays false until each slot is chosen again or shown
    // by ShowCurrentSlots.
    for (ClickLabel* label : planename)
        label->setText(QString());
    // Clicks go through the options 0 → 2 → 1 → 3, and option 3 stays checked.
    Option1[0]->setChecked(true);
}

void VelkForm::InitMISN()
{
    MISN.setColumnWidth(420);
    setSlotTemplate(MISN);
}

void VelkForm::ShowCurrentSlots()
{
    File1_3.setPattern("misn40.dat");
    // If no file or more than one file matches, the labels and the grid are left as they are.
    if (File1_3.count() != 1)
        return;
    std::array<int, 4> slots{};
    try {
        slots = readSlotBytes(files(), File1_3.path() / pathFromUtf8(File1_3.entry(0)));
    } catch (const FileError& error) {
        tell("The current AI slots cannot be shown.", {error.problem()});
        return;
    }
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        planename[slot]->setText(listEntry(MISNList, slots[slot]));
        // A later write keeps the aircraft shown for a slot that is not chosen again.
        MISN.setCell(slotCells[slot].row, slotCells[slot].column, std::to_string(slots[slot]));
    }
}

void VelkForm::WriteMisnFiles()
{
    writeMissionFiles(*this);
}

void VelkForm::MISNList_Click()
{
    // A list of any other length is ignored, including the empty list left by a failed read.
    if (MISNList->count() != editorListSize)
        return;
    const int planeIndex = MISNList->currentRow();
    // currentRow is -1 when no row is selected.
    if (planeIndex < 0)
        return;
    for (std::size_t option = 0; option < Option1.size(); ++option) {
        if (!Option1[option]->isChecked())
            continue;
        MISN.setCell(slotCells[option].row, slotCells[option].column, std::to_string(planeIndex));
        planename[option]->setText(listEntry(MISNList, planeIndex));
        // Moving the check on returns before the button update. Only option 3, which maps to
        // itself, reaches the update, or a click with no option checked.
        if (optionAfterChoice[option] != int(option)) {
            Option1[std::size_t(optionAfterChoice[option])]->setChecked(true);
            return;
        }
        // Only the first checked option is filled.
        break;
    }
    Command1->setEnabled(allSlotsShown(planename));
}

void VelkForm::Command1_Click()
{
    // Nothing is written unless the list is full and every slot is shown, whatever enabled the
    // button.
    if (MISNList->count() != editorListSize || !allSlotsShown(planename))
        return;
    if (!writeMissionFiles(*this))
        return;
    if (Check1->isChecked()) {
        QString combination;
        // The first two characters of each label are joined in slot order, so four labels give an
        // eight-character combination.
        for (const ClickLabel* label : planename)
            combination += label->text().left(2);
        Label12->setText(combination);
    }
}

void VelkForm::Label18_Click()
{
    const QString received = Label14->text();
    const auto pairs = parseAiCombination(received.toStdString());
    // The combination is refused before the grid is touched, so the grid keeps its cells.
    if (!pairs) {
        tell("The AI combination \"" + received.toStdString() +
             "\" was not applied: it must be eight digits, two for each AI slot. No mission file was changed.");
        return;
    }
    // Resets the grid to the template first, so the cells outside the four slots come from the
    // template, not from earlier choices.
    InitMISN();
    for (std::size_t slot = 0; slot < pairs->size(); ++slot)
        MISN.setCell(slotCells[slot].row, slotCells[slot].column, (*pairs)[slot]);
    // The result is not used, because writeMissionFiles has already told the player about any
    // failure.
    WriteMisnFiles();
}
