/*
 * Fills the form's list of music sets from VK.ini, and switches the active set when one of them is
 * clicked. LoadMusicList reads VK.ini through readMusicSettings and copies its lines into
 * MusicName. It lists the sets that have a folder of their own in List2, and shows the set without
 * a folder in Label22. List2_Click reads Label22 as the active set and hands it and the chosen
 * entry to switchMusicSet. It then reloads the list so that it shows the folders as they now are,
 * and reports any failure through failureSummary.
 */
#include "frame/MusicSets.h"
#include "frame/VelkForm.h"

#include "frame/ClickLabel.h"

#include <QListWidget>

namespace {

// Builds the message for a switch that did not complete. Undone and LeftWithoutMusic each get
// their own text, and every other outcome says that nothing was renamed.
std::string failureSummary(MusicSwitch::Outcome outcome, const std::string& active, const std::string& chosen)
{
    const std::string failed = "The music set \"" + chosen + "\" could not be made active";
    switch (outcome) {
    case MusicSwitch::Outcome::Undone:
        return failed + "; the folder \"Music\" was given back its name, so \"" + active + "\" is still active.";
    case MusicSwitch::Outcome::LeftWithoutMusic:
        return failed + ", and the folder \"Music\" could not be given back its name: the set \"" + active
            + "\" now lies in the folder \"" + active + "\" and no folder is named \"Music\".";
    default:
        return failed + "; nothing was renamed.";
    }
}

} // namespace

void VelkForm::LoadMusicList()
{
    // Everything is reset before reading, so a failed or missing VK.ini leaves an empty list
    // rather than entries from an earlier read.
    List2->clear();
    MusicName.fill({});
    MusicIndex = 0;

    // A missing VK.ini is named by the start-up message and by List2_Click, not here.
    std::optional<MusicSettings> settings;
    try {
        settings = readMusicSettings(files(), inStore("VK.ini"));
    } catch (const FileError& error) {
        Label22->clear();
        tell("The music sets could not be read.", {error.problem()});
        return;
    }
    // readMusicSettings gives no value when VK.ini is not a regular file; that case is reported by
    // List2_Click, not here.
    if (!settings) {
        Label22->clear();
        return;
    }

    if (settings->caption)
        setWindowTitle(QString::fromStdString(*settings->caption));
    // nameLines keeps unusable lines too, so MusicName follows the lines of VK.ini after the
    // caption in order, and MusicIndex ends at their count.
    for (const std::string& line : settings->nameLines)
        MusicName[std::size_t(MusicIndex++)] = QString::fromStdString(line);

    // A set whose folder exists is available; a set without a folder is taken as the one now lying
    // in "Music".
    const MusicState state = musicStateOf(MyDir, settings->names);
    for (const std::string& name : state.available)
        List2->addItem(QString::fromStdString(name));
    if (state.active)
        showCaption(Label22, QString::fromStdString(*state.active));

    if (!settings->problems.empty())
        tell("Some lines of VK.ini were skipped: they name no usable music set, or no more sets fit.", settings->problems);
}

void VelkForm::List2_Click()
{
    const QString chosen = listEntry(List2, List2->currentRow());
    if (chosen.isEmpty())
        return;
    const std::string active = Label22->text().toStdString();
    // An empty Label22 means LoadMusicList found no set without a folder, so there is no name to
    // give "Music" back.
    if (active.empty()) {
        tell("No music set is known to be active: VK.ini names no set without a folder of its own, so the "
             "folder \"Music\" cannot be given its set's name back. Nothing was renamed.");
        LoadMusicList();
    } else {
        const MusicSwitch result = switchMusicSet(files(), MyDir, active, chosen.toStdString());
        // After LeftWithoutMusic the active set lies in a folder of its own name, so Label22 no
        // longer names the set in "Music".
        if (result.outcome == MusicSwitch::Outcome::LeftWithoutMusic)
            Label22->clear();
        LoadMusicList();
        if (result.outcome != MusicSwitch::Outcome::Switched)
            tell(failureSummary(result.outcome, active, chosen.toStdString()), result.problems);
    }

    // This check runs after every click, because LoadMusicList stays silent about a missing
    // VK.ini.
    const std::filesystem::path settingsFile = inStore("VK.ini");
    std::error_code error;
    if (!std::filesystem::is_regular_file(settingsFile, error))
        tell("The music sets cannot be shown: VK.ini is missing.",
             {{settingsFile, "Reading the music sets of", "the file is missing"}});
}
