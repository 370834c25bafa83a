#pragma once

#include "core/base/ProblemReporter.h"
#include "core/files/FileSystem.h"
#include "core/files/OpenedFolder.h"
#include "core/host/FolderChooser.h"
#include "core/host/GameLauncher.h"
#include "core/host/GameStarter.h"
#include "core/operations/FolderState.h"
#include "core/operations/ScenarioLoads.h"
#include "core/operations/SetAsideRecords.h"
#include "window/PageHost.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class MainPage;
class OnlinePage;
class QFileSystemWatcher;
class QMenu;
class QTimer;

// What the window needs from outside: the file operations, the channel that tells the player
// about problems, the way the game is started and how long a started game is watched for a
// failure. Tests pass their own.
struct FormServices {
    FileSystem& files;
    ProblemReporter& problems;
    GameLauncher& launcher;
    std::chrono::milliseconds gameWatch = GameStarter::defaultWatch;
    // The game folders used last that are game folders now, and how the player picks another;
    // without them the status line's menu offers no other game folder.
    std::function<std::vector<std::filesystem::path>()> usedGameFolders = {};
    FolderChooser* chooser = nullptr;
};

// The program's one window: it composes the main page and the online page over it, reads the
// folder for both and watches it, tells the player through one channel, and runs the status
// line's menu: undo, the original eaw.exe, what was set aside and the other game folders.
class VelkForm : public QWidget, public PageHost {
    Q_OBJECT
public:
    // Builds the pages and runs Form_Load on `gameFolder`.
    VelkForm(const std::filesystem::path& gameFolder, FormServices services, QWidget* parent = nullptr);
    ~VelkForm() override;

    // What start-up reads of the folder before it shows it.
    struct Opening;
    void Form_Load(Opening opening);
    bool FolderThere(const std::filesystem::path& OrigFile) const;
    // Sets every display of the folder from the folder as it is now: the record, the lists and
    // their highlights, the music, the aircraft and the buttons that depend on them. Choices the
    // player has not applied yet stay. A problem is told once, until it is gone and comes back.
    // Runs after each change the window makes and, gathered, after changes made outside it.
    void ShowFolder();
    // Undo of the last change (Ctrl+Z, or the status line's context menu), and the original
    // eaw.exe put back.
    void UndoLastChange();
    void RestoreOriginalExe();
    // The status line's context menu: the game folder in use, undo and the original eaw.exe (each
    // greyed when there is nothing to do), and the other game folders to open.
    std::unique_ptr<QMenu> StatusMenu();
    void ChooseGameFolder();
    // How Fly! starts the game of this folder under Wine, asked in a small dialog and kept.
    void EditLaunchSettings();
    // Installs scenario archives into the store as one change: planned first, and with files of
    // the store that they would replace, only once the player says so. Archives are chosen in a
    // file dialog ("Install scenario archive..." of the status line's menu) or dropped on the window.
    void InstallArchives(const std::vector<std::filesystem::path>& archives);
    void ChooseArchives();

    FileSystem& files() const override { return services_.files; }
    LoadPlaces places() const override;
    std::filesystem::path inGame(std::string_view relative) const override;
    void guarded(const std::function<void()>& handler) override;
    void changing(const std::function<void()>& change) override;
    void tell(const std::string& summary, const Problems& details = {}) override;
    void tellOutcome(const Outcome& outcome) override;
    void showFolderAfter(const Outcome& outcome) override;
    void ShowCleanUp(const Outcome& outcome) override;
    void ShowLoad(const LoadOutcome& outcome) override;
    void showStatus(const QString& text) override;
    std::vector<std::string> listedScripts() const override;
    void allowReceivedLoads(bool allowed) override;

Q_SIGNALS:
    // The player chose to work on another game folder: a window on it takes this one's place once
    // it is one.
    void otherGameFolderChosen(const std::filesystem::path& folder);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What the main page shows; the online page and the status line's menu read theirs as they open.
    static constexpr FolderParts shownFolderParts =
        FolderPart::Record | FolderPart::Lists | FolderPart::Music | FolderPart::Aircraft;
    // Shows the folder; a report of the folder's state about a file that `toldAlready` names, or
    // lies in, is not told again, so that one missing file is one message.
    void ShowFolder(FolderState state, const Problems& toldAlready = {});
    void tellAll(const Reports& reports);
    Opening readOpening() const;
    // Asks whether to make the scenario store of a game that has none, and makes it: true once made.
    bool offerScenarioStore();
    // The path below the scenario store that Windows-style relative text names.
    std::filesystem::path inStore(std::string_view relative) const;
    // The path locate() finds, or where a folder on the way cannot be listed, the rest as written.
    std::filesystem::path locatedOrAsWritten(const std::filesystem::path& folder, std::string_view relative) const;
    void createPages();
    // Watches what the displays show, so that a change made outside the window is seen.
    void watchFolder();
    void folderChanged();
    // What was set aside as untrusted, each with what it would bring back, to take back or discard.
    void addSetAsideRecords(QMenu& menu, const SetAsideList& setAside);
    // The game folders used last and the question for another, when the window has them.
    void addGameFolders(QMenu& menu);
    // Removes dropped undo areas a batch at a time while the window is idle.
    void clearDroppedAreas();

    // The game folder (where eaw.exe lies) and the scenario store, its folder "Scenario".
    std::filesystem::path MyDir;
    std::filesystem::path VelkDir;
    FormServices services_;
    MainPage* mainPage_ = nullptr;
    OnlinePage* onlinePage_ = nullptr;
    QTimer* areaClearing_ = nullptr;
    QFileSystemWatcher* folderWatch_ = nullptr;
    // Changes seen are gathered until the folder is quiet for a moment, or for long enough.
    QTimer* folderQuiet_ = nullptr;
    QElapsedTimer gatheringSince_;
    // What the last reading of the folder told, so that it is not told again.
    Reports toldAboutFolder_;
    OpenedFolder openedFolder_;
};

struct VelkForm::Opening {
    // A change cut short, put right before anything is read.
    Outcome putRight;
    // The empty record of a folder not loaded yet.
    Outcome firstRecord;
    QImage picture;
    QImage icon;
    Problems problems;
    FolderState state;
};
