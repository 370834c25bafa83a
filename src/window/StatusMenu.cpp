/*
 * Builds the status line's context menu and the handlers behind its entries. Each time the menu is
 * built, it asks the folder for the change Undo would reverse, the set-aside records and whether
 * an original eaw.exe is kept, and greys the entries that have nothing to do. Entries that change
 * the folder run inside changing(); dialogs run inside guarded(). Choosing another game folder
 * only emits otherGameFolderChosen for the window's owner to act on.
 */
#include "window/VelkForm.h"

#include "core/operations/FolderChanges.h"
#include "core/operations/LaunchSettingsChange.h"
#include "window/LaunchSettingsDialog.h"
#include "core/operations/SetAsideRecords.h"
#include "core/base/GamePath.h"
#include "core/base/QtText.h"

#include <QLocale>
#include <QMenu>

#include <algorithm>

namespace {

// A menu takes "&" as the mark of its shortcut key; names show theirs.
QString menuText(std::string_view text)
{
    // For example "R&D" becomes "R&&D", which the menu shows as "R&D" instead of underlining D.
    return qtText(text).replace(u'&', QStringLiteral("&&"));
}

QString folderText(const std::filesystem::path& folder)
{
    return menuText(utf8Name(folder));
}

} // namespace

// The menu has the window as parent but is returned to the caller, which deletes it once exec()
// returns.
std::unique_ptr<QMenu> VelkForm::StatusMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(QStringLiteral("Game folder: ") + folderText(MyDir))->setEnabled(false);
    menu->addSeparator();
    const std::optional<std::string> change = changeToUndo(files(), places());
    // A menu takes "&" as the mark of its shortcut key; names show theirs.
    QAction* undo = menu->addAction(change ? QStringLiteral("Undo: ") + menuText(*change) : QStringLiteral("Undo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(change.has_value());
    connect(undo, &QAction::triggered, this, [this] { changing([this] { UndoLastChange(); }); });
    const SetAsideList setAside = setAsideRecords(files(), places());
    // Any set-aside record without an undo area is enough to enable Restore, besides a kept
    // original.
    const bool originalSetAside = std::ranges::any_of(setAside.records, [](const auto& record) { return !record.undoArea; });
    QAction* restore = menu->addAction(QStringLiteral("Restore original eaw.exe"));
    // With a kept copy set aside, a click tells why the original is not known.
    restore->setEnabled(originalExeKept(files(), places()) || originalSetAside);
    connect(restore, &QAction::triggered, this, [this] { changing([this] { RestoreOriginalExe(); }); });
    addSetAsideRecords(*menu, setAside);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Install scenario archive\u2026")), &QAction::triggered, this,
            [this] { guarded([this] { ChooseArchives(); }); });
    connect(menu->addAction(QStringLiteral("Launch settings\u2026")), &QAction::triggered, this,
            [this] { guarded([this] { EditLaunchSettings(); }); });
    addGameFolders(*menu);
    return menu;
}

void VelkForm::EditLaunchSettings()
{
    // The current settings are read and their reports told before the dialog opens, and the dialog
    // starts from them; only an accepted dialog writes its change and tells that outcome, so
    // Cancel writes nothing.
    const LaunchSettingsOutcome kept = launchSettings(MyDir);
    tellOutcome(kept);
    LaunchSettingsDialog dialog(kept.settings, this);
    if (dialog.exec() == QDialog::Accepted)
        tellOutcome(launchSettings(MyDir, dialog.change()));
}

void VelkForm::addSetAsideRecords(QMenu& menu, const SetAsideList& setAside)
{
    // The separator is added only when there are records, so an empty list leaves no stray line.
    if (!setAside.records.empty())
        menu.addSeparator();
    for (const SetAsideRecord& record : setAside.records) {
        QMenu* entry = menu.addMenu(QStringLiteral("Set aside, untrusted: ") + menuText(record.name) + QStringLiteral(" (")
                                    + QLocale().formattedDataSize(qint64(record.bytes)) + QStringLiteral(")"));
        // What taking a record back would do is planned while the menu is built and shown as
        // disabled lines.
        for (const std::string& line : adoptionPreview(files(), places(), record.name).lines)
            entry->addAction(menuText(line))->setEnabled(false);
        entry->addSeparator();
        // The name is copied because the lambdas outlive the loop's record, which belongs to a
        // list local to StatusMenu().
        const std::string name = record.name;
        connect(entry->addAction(QStringLiteral("Take it back")), &QAction::triggered, this, [this, name] {
            changing([this, name] {
                // Taking back changes what the folder shows, so the folder is shown again;
                // discarding only tells its outcome.
                showFolderAfter(adoptSetAside(files(), places(), name));
            });
        });
        connect(entry->addAction(QStringLiteral("Discard it")), &QAction::triggered, this, [this, name] {
            changing([this, name] { tellOutcome(discardSetAside(files(), places(), name)); });
        });
    }
}

void VelkForm::addGameFolders(QMenu& menu)
{
    // Both the used-folder list and the chooser must be set, or the menu offers neither the other
    // folders nor the question.
    if (!services_.usedGameFolders || !services_.chooser)
        return;
    menu.addSeparator();
    for (const std::filesystem::path& folder : services_.usedGameFolders()) {
        // The folder already in use is left out, compared as a path.
        if (folder != MyDir)
            connect(menu.addAction(folderText(folder)), &QAction::triggered, this,
                    [this, folder] { Q_EMIT otherGameFolderChosen(folder); });
    }
    connect(menu.addAction(QStringLiteral("Open another game folder\u2026")), &QAction::triggered, this,
            [this] { guarded([this] { ChooseGameFolder(); }); });
}

void VelkForm::ChooseGameFolder()
{
    // A cancelled choice gives no path and emits nothing.
    if (const std::optional<std::filesystem::path> chosen =
            services_.chooser->choose(MyDir, "Choose the game folder (the folder that holds eaw.exe)"))
        Q_EMIT otherGameFolderChosen(*chosen);
}
