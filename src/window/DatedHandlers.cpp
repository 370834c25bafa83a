#include "window/MainPage.h"

#include "core/operations/ScenarioLoads.h"
#include "core/base/QtText.h"
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "window/ListRows.h"
#include "window/LoadView.h"
#include "window/FormLook.h"
#include "window/PageHost.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>

namespace {

// Keeps the save list hidden and loads of a received script held back while a career load runs,
// and shows and allows both however the load ends. A received script loads only when it is
// listed, so allowing it here can never load an empty one.
class CareerLoadLock {
public:
    CareerLoadLock(QWidget* saveList, PageHost& host) : saveList_(saveList), host_(host)
    {
        host_.allowReceivedLoads(false);
        saveList_->hide();
    }
    ~CareerLoadLock()
    {
        host_.allowReceivedLoads(true);
        saveList_->show();
    }
    CareerLoadLock(const CareerLoadLock&) = delete;
    CareerLoadLock& operator=(const CareerLoadLock&) = delete;

private:
    QWidget* saveList_;
    PageHost& host_;
};

} // namespace

void MainPage::FillDateList(const std::optional<FolderList>& sets)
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

void MainPage::DateList_Click()
{
    const QString set = listEntry(DateList, DateList->currentRow());
    if (set.isEmpty())
        return;
    LoadView view(host_, QStringLiteral("Copying files....."));
    const LoadOutcome outcome = loadChosenDateSet(host_.files(), host_.places(), set.toStdString(), !Check5->isChecked(), view);
    host_.ShowLoad(outcome);
}

void MainPage::CarFile_MouseMove(QPoint position)
{
    // The row really under the pointer, wherever the list is scrolled to.
    const QModelIndex row = CarFile->indexAt(position);
    if (!row.isValid())
        return;
    // Pointing at a save must not raise messages; a click on it says what is wrong.
    if (const std::optional<std::string> date = careerSaveDate(host_.files(), host_.places(), CarFile->entry(row.row())))
        showCaption(Label3, qtText(*date));
}

void MainPage::CarFile_Click()
{
    const std::string selected = CarFile->selectedEntry();
    if (selected.empty())
        return;
    const CareerLoadLock lock(CarFile, host_);
    LoadView view(host_, QStringLiteral("Loading the stuff!"));
    const CareerOutcome outcome =
        loadForCareerSave(host_.files(), host_.places(), selected, !Check5->isChecked(), Check1->isChecked(), view);
    host_.ShowLoad(outcome);
    if (outcome.date)
        showCaption(Label3, qtText(careerDateText(*outcome.date)));
}
