/*
 * Fills the music list from the folder state and switches to a clicked music set, then has the
 * host show the folder as the switch leaves it.
 */
#include "window/MainPage.h"

#include "core/base/QtText.h"
#include "core/operations/FolderChanges.h"
#include "window/FormLook.h"
#include "window/ListRows.h"
#include "window/PageHost.h"
#include "window/controls/ClickLabel.h"

#include <QListWidget>

void MainPage::LoadMusicList(const FolderState& state)
{
    List2->clear();
    // The window title changes only when the state carries a music caption; otherwise it keeps the
    // one it had.
    if (state.musicCaption)
        window()->setWindowTitle(qtText(*state.musicCaption));
    for (const std::string& name : state.music.available)
        List2->addItem(qtText(name));
    showCaption(Label22, state.music.active ? qtText(*state.music.active) : QString());
}

void MainPage::List2_Click()
{
    const QString chosen = listEntry(List2, List2->currentRow());
    if (chosen.isEmpty())
        return;
    host_.showFolderAfter(switchMusic(host_.files(), host_.places(), chosen.toStdString()));
}
