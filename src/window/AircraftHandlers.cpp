#include "window/OnlinePage.h"

#include "core/base/QtText.h"
#include "core/operations/FolderChanges.h"
#include "window/ListRows.h"
#include "window/PageHost.h"
#include "window/controls/ClickLabel.h"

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

bool OnlinePage::LoadPnames(const std::vector<std::string>& planes)
{
    const QStringList entries = shownEntries(planes);
    if (entries == entriesOf(*MISNList))
        return false;
    MISNList->clear();
    MISNList->addItems(entries);
    for (ClickLabel* label : planename)
        label->setText(QString());
    Option1[0]->setChecked(true);
    return true;
}

void OnlinePage::InitMISN()
{
    MISN.fill(0);
}

void OnlinePage::ShowCurrentSlots(const AiSlots& slots)
{
    if (slotsPicked_)
        return;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        planename[slot]->setText(listEntry(MISNList, slots[slot]));
        // A later write keeps the aircraft shown for a slot that is not chosen again.
        MISN[slot] = slots[slot];
    }
}

std::optional<std::string> OnlinePage::showAircraft(bool scriptLoaded, const FolderState& state)
{
    // The plane list is shown while the record names a loaded scenario.
    bool listChanged = false;
    if (scriptLoaded)
        listChanged = LoadPnames(state.planes);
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
    if (state.slots)
        ShowCurrentSlots(*state.slots);
    Command1->setEnabled(MISNList->count() == editorListSize && allSlotsShown(planename));
    if (!state.slots)
        return std::nullopt;
    return aiCombinationText(*state.slots);
}

void OnlinePage::MISNList_Click()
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
    MISN[option] = planeIndex;
    planename[option]->setText(listEntry(MISNList, planeIndex));
    slotsPicked_ = true;
    Option1[std::size_t(optionAfterChoice[option])]->setChecked(true);
    Command1->setEnabled(allSlotsShown(planename));
}

void OnlinePage::Command1_Click()
{
    if (MISNList->count() != editorListSize || !allSlotsShown(planename))
        return;
    slotsWritten(writeChosenAiSlots(host_.files(), host_.places(), MISN), qtText(aiCombinationText(MISN)));
}

void OnlinePage::Label18_Click()
{
    const QString received = Label14->text();
    slotsWritten(applyReceivedAiCombination(host_.files(), host_.places(), received.toStdString()), received);
}

void OnlinePage::slotsWritten(const Outcome& outcome, const QString& combination)
{
    if (outcome.done) {
        slotsPicked_ = false;
        Q_EMIT aiCombinationChosen(combination);
    }
    host_.showFolderAfter(outcome);
}
