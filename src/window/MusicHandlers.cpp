#include "core/music/MusicSets.h"
#include "window/VelkForm.h"

#include "window/ClickLabel.h"
#include "core/platform/QtText.h"
#include "window/UndoScope.h"

#include <QListWidget>

void VelkForm::LoadMusicList(bool tellSkippedLines)
{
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
    if (!settings) {
        Label22->clear();
        return;
    }

    if (settings->caption)
        setWindowTitle(qtText(*settings->caption));
    for (const std::string& line : settings->nameLines)
        MusicName[std::size_t(MusicIndex++)] = qtText(line);

    const MusicState state = musicStateOf(MyDir, settings->names);
    for (const std::string& name : state.available)
        List2->addItem(qtText(name));
    if (state.active)
        showCaption(Label22, qtText(*state.active));
    else if (state.withoutFolder.size() > 1)
        Label22->clear();

    if (!tellSkippedLines)
        return;
    Problems skipped = settings->problems;
    skipped.insert(skipped.end(), state.problems.begin(), state.problems.end());
    if (!skipped.empty())
        tell("Some lines of VK.ini were skipped: they name no usable music set, or no more sets fit.", skipped);
    if (state.withoutFolder.size() > 1)
        tell(unknownActiveSetText(state));
}

void VelkForm::List2_Click()
{
    const QString chosen = listEntry(List2, List2->currentRow());
    if (chosen.isEmpty())
        return;
    const std::string active = Label22->text().toStdString();
    if (active.empty()) {
        std::optional<MusicSettings> settings;
        try {
            settings = readMusicSettings(files(), inStore("VK.ini"));
        } catch (const FileError&) {
            // Told just below, when the list is read again.
        }
        tell(unknownActiveSetText(musicStateOf(MyDir, settings ? settings->names : std::vector<std::string>{})));
        LoadMusicList();
    } else {
        MusicSwitch result;
        {
            UndoScope scope(*this, "music switch to " + chosen.toStdString());
            result = switchMusicSet(files(), MyDir, active, chosen.toStdString());
        }
        if (result.outcome == MusicSwitch::Outcome::LeftWithoutMusic)
            Label22->clear();
        LoadMusicList();
        if (result.outcome != MusicSwitch::Outcome::Switched)
            tell(musicSwitchSummary(result.outcome, active, chosen.toStdString()), result.problems);
    }

    const std::filesystem::path settingsFile = inStore("VK.ini");
    std::error_code error;
    if (!std::filesystem::is_regular_file(settingsFile, error))
        tell("The music sets cannot be shown: VK.ini is missing.",
             {{settingsFile, "Reading the music sets of", "the file is missing"}});
}
