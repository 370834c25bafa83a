#include "frame/VelkForm.h"

#include "dated/CareerDate.h"
#include "dated/DateSets.h"
#include "frame/ClickLabel.h"
#include "frame/FileListBox.h"
#include "platform/GamePath.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>

namespace {

QString qtText(const std::string& text)
{
    return QString::fromStdString(text);
}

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

// Records the load and shows it; the displays keep matching the record when it cannot be written.
void recordLoad(VelkForm& form, const QString& script, const QString& dateSet)
{
    if (!form.RecordLoad(script, dateSet))
        return;
    VelkForm::showCaption(form.Label7, script);
    VelkForm::showCaption(form.Label8, dateSet);
}

std::vector<std::string> listNames(const QListWidget* list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row)
        names.push_back(list->item(row)->text().toStdString());
    return names;
}

} // namespace

void VelkForm::FillDateList()
{
    const std::filesystem::path store = inStore("DateRelated");
    if (!FolderThere(store))
        return;
    DateList->clear();
    DateDir.setPath(store);
    if (DateDir.count() == 0)
        return;

    std::vector<std::string> names;
    for (const std::filesystem::path& folder : DateDir.entries())
        names.push_back(utf8Name(folder.filename()));
    // Numeric order, so that the latest earlier set is the last one below a date.
    orderDateSets(names);
    DateDir.reorder(names);
    for (const std::string& name : names)
        DateList->addItem(qtText(name));

    Label2->show();
    DateList->show();
    Frame6->hide();
}

void VelkForm::CopyDateFiles()
{
    Problems skipped;
    for (const std::string& name : DateFile.entries()) {
        const std::filesystem::path source = DateFile.path() / pathFromUtf8(name);
        SourceFile = qtText(utf8Name(source));
        // A backslash in a Linux file name would otherwise be read as a folder separator.
        if (!isPlainName(name)) {
            skipped.push_back({source, "Copying into the game folder", "the name would place it outside the game folder"});
            continue;
        }
        const std::filesystem::path destination = locate(MyDir, name);
        DestFile = qtText(utf8Name(destination));
        try {
            files().copyFile(source, destination);
        } catch (const FileError& error) {
            skipped.push_back(error.problem());
        }
    }
    if (!skipped.empty())
        tell("Some files of the date set could not be copied; the others were.", skipped);
}

void VelkForm::DateList_Click()
{
    const int index = DateList->currentRow();
    if (index < 0 || index >= DateDir.count())
        return;
    const QString name = listEntry(DateList, index);
    const std::optional<long long> number = dateSetNumber(name.toStdString());
    if (!number) {
        tell("This date set cannot be loaded.",
             {{DateDir.entry(index), "Loading the date set", "its name is not a date number"}});
        return;
    }
    const QString script = qtText(dateSetScriptName(*number));
    const bool loaded = Label7->text() == script;
    if (!loaded && !ScriptAvailable(script))
        return;

    showCaption(Label6, QString::number(dateSetYear(*number)));
    DateFile.setPath(DateDir.entry(index));
    gh = script;
    if (!loaded && !CleanUpAndLoad(gh, !Check5->isChecked(), QStringLiteral("Copying files.....")))
        return;
    DateFile.setPath(DateDir.entry(index));
    CopyDateFiles();

    showStatus(QStringLiteral("Ready"));
    recordLoad(*this, gh, name);
}

void VelkForm::CarFile_MouseMove(QPoint position)
{
    // The row really under the pointer, wherever the list is scrolled to.
    const QModelIndex row = CarFile->indexAt(position);
    if (!row.isValid())
        return;
    const std::string name = CarFile->entry(row.row());
    if (name.empty())
        return;
    CareerDate date;
    try {
        date = ReadCareerDate(files(), CarFile->path() / pathFromUtf8(name));
    } catch (const FileError&) {
        // Pointing at a save must not raise messages; a click on it says what is wrong.
        return;
    }
    showCaption(Label3, qtText(careerDateText(date)));
}

void VelkForm::CarFile_Click()
{
    const std::string selected = CarFile->selectedEntry();
    if (selected.empty())
        return;
    const CareerLoadLock lock(CarFile, Label11);

    const std::filesystem::path save = CarFile->path() / pathFromUtf8(selected);
    CareerDate date;
    try {
        date = ReadCareerDate(files(), save);
    } catch (const FileError& error) {
        tell("This career save cannot be loaded.", {error.problem()});
        return;
    }
    showCaption(Label3, qtText(careerDateText(date)));

    const long dateNumber = DateNumber(date);
    const QString script = qtText(careerScriptName(date));
    if (!ScriptAvailable(script))
        return;
    gh = script;

    if (!CleanUpAndLoad(gh, !Check5->isChecked(), QStringLiteral("Loading the stuff!"))) {
        CarFile->refresh();
        return;
    }

    QString dateSet;
    const int best = chooseDateSet(listNames(DateList), dateNumber);
    if (best >= 0) {
        const std::filesystem::path folder = DateDir.entry(best);
        dateSet = qtText(utf8Name(folder));
        DateFile.setPath(folder);
        if (Check1->isChecked())
            CopyDateFiles();
    }

    showStatus(QStringLiteral("Ready"));
    recordLoad(*this, gh, dateSet);
    CarFile->refresh();
}
