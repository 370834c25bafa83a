#include "core/music/MusicSets.h"
#include "core/operations/FolderChanges.h"
#include "window/VelkForm.h"

#include "window/ClickLabel.h"
#include "core/base/QtText.h"

#include <QListWidget>

void VelkForm::LoadMusicList(Reports& told)
{
    List2->clear();

    // A missing VK.ini is named by the start-up message and by List2_Click, not here.
    std::optional<MusicSettings> settings;
    try {
        settings = readMusicSettings(files(), inStore("VK.ini"));
    } catch (const FileError& error) {
        Label22->clear();
        told.push_back({"The music sets could not be read.", {error.problem()}});
        return;
    }
    if (!settings) {
        Label22->clear();
        return;
    }

    if (settings->caption)
        setWindowTitle(qtText(*settings->caption));

    const MusicState state = musicStateOf(files(), MyDir, settings->names);
    for (const std::string& name : state.available)
        List2->addItem(qtText(name));
    showCaption(Label22, state.active ? qtText(*state.active) : QString());

    Problems skipped = settings->problems;
    skipped.insert(skipped.end(), state.problems.begin(), state.problems.end());
    if (!skipped.empty())
        told.push_back({"Some lines of VK.ini were skipped: they name no usable music set, or no more sets fit.", skipped});
    if (state.withoutFolder.size() > 1)
        told.push_back({unknownActiveSetText(state), {}});
}

void VelkForm::List2_Click()
{
    const QString chosen = listEntry(List2, List2->currentRow());
    if (chosen.isEmpty())
        return;
    const Outcome outcome = switchMusic(files(), places(), chosen.toStdString());
    ShowFolder();
    tellOutcome(outcome);
}
