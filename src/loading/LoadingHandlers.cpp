/*
 * The form's handlers for cleaning the game folder and loading a scenario script into it.
 * File1_Click checks the script with ScriptAvailable, then runs CleanUpAndLoad. CleanUpAndLoad
 * calls CleanUp unless Check5 is ticked, then LoadScript, and File1_Click finally records the load
 * with RecordLoad. LoadScript passes a FormLoadObserver to loadScript, so the copy variables and
 * patch labels follow the files as they go. CleanUp empties the load record and the displays that
 * describe removed files; failures are reported through tell while the rest of the work is still
 * done.
 */
#include "frame/VelkForm.h"

#include "frame/ClickLabel.h"
#include "frame/FileListBox.h"
#include "loading/GameCleanUp.h"
#include "loading/LoadRecord.h"
#include "loading/ProgressPace.h"
#include "loading/ScriptLoader.h"
#include "platform/GamePath.h"

#include <QCheckBox>
#include <QListWidget>

#include <algorithm>

namespace {

QString textOf(const fs::path& path)
{
    return QString::fromStdString(utf8Name(path));
}

// Compares in any letter case against File1_3's entries as they are after the clean-up.
bool stillListed(const FileList& lister, std::string_view name)
{
    return std::ranges::any_of(lister.entries(), [name](const std::string& entry) {
        return sameNameIgnoringCase(entry, name);
    });
}

// Keeps the form's copy variables and the hidden patch labels up to date while a script loads.
// The labels are repainted at a pace the eye can follow; their final values are always set.
class FormLoadObserver : public LoadObserver {
public:
    explicit FormLoadObserver(VelkForm& form) : form_(form) {}

    void fileStarted(const fs::path& source, const fs::path& destination) override
    {
        // Flushing before the names change makes the previous file's last progress visible.
        flush();
        form_.SourceFile = textOf(source);
        form_.DestFile = textOf(destination);
    }

    void patchProgress(const PatchProgress& progress) override
    {
        latest_ = progress;
        pending_ = true;
        // Updates that come between paces wait in latest_ with pending_ set, until the next due
        // pace or flush().
        if (pace_.due())
            show(true);
    }

    void flush()
    {
        if (pending_)
            show(false);
    }

private:
    void show(bool repaint)
    {
        // Label4a takes the length, Label1a the first value, Label2a the last, and Label3a the
        // position.
        const std::array<std::pair<QLabel*, std::uint64_t>, 4> values{{{form_.Label4a, latest_.length},
                                                                       {form_.Label1a, latest_.first},
                                                                       {form_.Label2a, latest_.last},
                                                                       {form_.Label3a, latest_.position}}};
        for (const auto& [label, value] : values) {
            label->setText(QString::number(value));
            if (repaint)
                label->repaint();
        }
        pending_ = false;
    }

    VelkForm& form_;
    ProgressPace pace_;
    PatchProgress latest_;
    bool pending_ = false;
};

} // namespace

void VelkForm::CleanUp()
{
    // The clean-up's problems are kept, so a failed reset of the load record can be added to them
    // and reported together.
    const CleanUpResult result = cleanGameFolder(files(), File1_3, MyDir);
    Problems problems = result.problems;
    bool recordReset = true;
    try {
        // An empty record means that no load is recorded.
        writeLoadRecord(files(), loadRecordPath(VelkDir), {});
    } catch (const FileError& error) {
        problems.push_back(error.problem());
        recordReset = false;
    }

    // Label7 and Label8 show the record: while it still names the last load, so do they.
    for (QLabel* label : {Label7, Label8, Label10, Label13, Label14, Label12}) {
        // Label7 and Label8 are emptied only when the record was reset; all other labels are
        // always emptied.
        if (recordReset || (label != Label7 && label != Label8))
            showCaption(label, QString());
    }
    // The aircraft displays describe pnames.str and misn40.dat: they are emptied with those files,
    // and kept while a file that could not be deleted is still there.
    const bool namesKept = stillListed(File1_3, "pnames.str");
    // slotsKept needs namesKept, so the aircraft displays are emptied once pnames.str is gone,
    // even if misn40.dat remains.
    const bool slotsKept = namesKept && stillListed(File1_3, "misn40.dat");
    if (!slotsKept) {
        for (ClickLabel* label : planename)
            showCaption(label, QString());
    }
    // MISNList describes pnames.str, so it is cleared only when that file was removed.
    if (!namesKept)
        MISNList->clear();

    if (!problems.empty())
        tell("The clean-up could not remove everything; the rest of it was done.", problems);
}

void VelkForm::Label5_Click()
{
    showStatus(QStringLiteral("Cleaning up....."));
    CleanUp();
    showStatus(QStringLiteral("Ready"));
}

bool VelkForm::LoadScript(const QString& scriptName)
{
    // The flag is cleared first, so an unreadable script leaves it false.
    pnameloaded = false;
    FormLoadObserver observer(*this);
    LoadResult result;
    try {
        result = loadScript(files(), {MyDir, VelkDir}, scriptName.toStdString(), File1_2, observer);
    } catch (const FileError& error) {
        tell("The script could not be read; nothing was loaded.", {error.problem()});
        // Only an unreadable script returns false; files skipped during the load still count as a
        // load.
        return false;
    }
    // Sets the final patch values even when the last update fell between paces.
    observer.flush();
    pnameloaded = result.pnamesLoaded;
    // LoadPnames runs only when a pnames.str was actually copied.
    if (pnameloaded)
        LoadPnames();
    if (!result.skipped.empty())
        tell("Parts of the scenario were not loaded; everything else was.", result.skipped);
    return true;
}

bool VelkForm::ScriptAvailable(const QString& scriptName)
{
    const std::string name = scriptName.toStdString();
    const fs::path script = scriptPath(VelkDir, name);
    std::error_code error;
    // A name with folder parts is refused, and the message tells that apart from a plain name that
    // does not exist.
    const bool plain = isPlainName(name);
    if (plain && fs::is_regular_file(script, error))
        return true;
    tell("The script \"" + name + "\" is not in the script folder; nothing was cleaned up or loaded.",
         {{script, "Looking for the script", plain ? "it does not exist" : "a script is named by a plain file name"}});
    return false;
}

bool VelkForm::CleanUpAndLoad(const QString& script, bool cleanUpFirst, const QString& loadingStatus)
{
    if (cleanUpFirst) {
        showStatus(QStringLiteral("Cleaning up....."));
        CleanUp();
    }
    showStatus(loadingStatus);
    // On failure the status goes back to "Ready"; on success the caller sets the status itself.
    if (LoadScript(script))
        return true;
    showStatus(QStringLiteral("Ready"));
    return false;
}

bool VelkForm::RecordLoad(const QString& script, const QString& dateSet)
{
    try {
        writeLoadRecord(files(), loadRecordPath(VelkDir), {script.toStdString(), dateSet.toStdString()});
        return true;
    } catch (const FileError& error) {
        tell("The scenario was loaded, but the record of it could not be written.", {error.problem()});
        return false;
    }
}

void VelkForm::File1_Click(int Index)
{
    // Only the file list with index 4 loads a script; clicks on other lists are ignored.
    if (Index != 4)
        return;
    const QString script = QString::fromStdString(File1_4->selectedEntry());
    if (script.isEmpty() || !ScriptAvailable(script))
        return;
    gh = script;
    // A ticked Check5 skips the clean-up and loads over whatever is there.
    if (!CleanUpAndLoad(gh, !Check5->isChecked(), QStringLiteral("Copying files.....")))
        return;
    showStatus(QStringLiteral("Ready"));
    // Label7 shows the script only when the record was written, keeping the rule in CleanUp that
    // Label7 follows the record.
    if (RecordLoad(gh, QString()))
        showCaption(Label7, gh);
    // Label13 is emptied first, so it shows the script only while Check1 is ticked.
    Label13->setText(QString());
    if (Check1->isChecked())
        Label13->setText(gh);
}
