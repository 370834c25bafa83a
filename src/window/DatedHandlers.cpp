#include "window/VelkForm.h"

#include "core/operations/ScenarioLoads.h"
#include "core/base/QtText.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "window/ListRows.h"
#include "window/LoadView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>

namespace {

// Keeps the save list hidden and the chat loader disabled while a career load runs, and shows
// and enables both however the load ends. The chat loader acts only on a listed script name,
// so enabling it here can never load an empty one.
class CareerLoadLock {
public:
    CareerLoadLock(QWidget* saveList, QWidget* chatLoader) : saveList_(saveList), chatLoader_(chatLoader)
    {
        chatLoader_->setEnabled(false);
        saveList_->hide();
    }
    ~CareerLoadLock()
    {
        chatLoader_->setEnabled(true);
        saveList_->show();
    }
    CareerLoadLock(const CareerLoadLock&) = delete;
    CareerLoadLock& operator=(const CareerLoadLock&) = delete;

private:
    QWidget* saveList_;
    QWidget* chatLoader_;
};

} // namespace

void VelkForm::FillDateList(const std::optional<FolderList>& sets)
{
    DateList->clear();
    if (sets) {
        QStringList names;
        for (const std::string& name : sets->names())
            names << qtText(name);
        DateList->addItems(names);
        fitRowsToWidestEntry(*DateList);
    }
    const bool any = DateList->count() > 0;
    Label2->setVisible(any);
    DateList->setVisible(any);
    Frame6->setVisible(!any);
}

void VelkForm::DateList_Click()
{
    const QString set = listEntry(DateList, DateList->currentRow());
    if (set.isEmpty())
        return;
    LoadView view(*this, QStringLiteral("Copying files....."));
    const LoadOutcome outcome = loadChosenDateSet(files(), places(), set.toStdString(), !Check5->isChecked(), view);
    ShowLoad(outcome);
}

void VelkForm::CarFile_MouseMove(QPoint position)
{
    // The row really under the pointer, wherever the list is scrolled to.
    const QModelIndex row = CarFile->indexAt(position);
    if (!row.isValid())
        return;
    // Pointing at a save must not raise messages; a click on it says what is wrong.
    if (const std::optional<std::string> date = careerSaveDate(files(), places(), CarFile->entry(row.row())))
        showCaption(Label3, qtText(*date));
}

void VelkForm::CarFile_Click()
{
    const std::string selected = CarFile->selectedEntry();
    if (selected.empty())
        return;
    const CareerLoadLock lock(CarFile, Label11);
    LoadView view(*this, QStringLiteral("Loading the stuff!"));
    const CareerOutcome outcome =
        loadForCareerSave(files(), places(), selected, !Check5->isChecked(), Check1->isChecked(), view);
    ShowLoad(outcome);
    if (outcome.date)
        showCaption(Label3, qtText(careerDateText(*outcome.date)));
}
