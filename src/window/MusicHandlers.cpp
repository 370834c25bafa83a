#include "core/operations/FolderChanges.h"
#include "window/VelkForm.h"

#include "window/controls/ClickLabel.h"
#include "core/base/QtText.h"

#include <QListWidget>

void VelkForm::LoadMusicList(const FolderState& state)
{
    List2->clear();
    if (state.musicCaption)
        setWindowTitle(qtText(*state.musicCaption));
    for (const std::string& name : state.music.available)
        List2->addItem(qtText(name));
    showCaption(Label22, state.music.active ? qtText(*state.music.active) : QString());
}

void VelkForm::List2_Click()
{
    const QString chosen = listEntry(List2, List2->currentRow());
    if (chosen.isEmpty())
        return;
    const Outcome outcome = switchMusic(files(), places(), chosen.toStdString());
    showFolderAfter(outcome);
}
