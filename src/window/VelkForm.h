#pragma once

#include "core/host/FolderChooser.h"
#include "core/host/GameStarter.h"
#include "core/operations/SetAsideRecords.h"
#include "core/operations/FolderState.h"
#include "core/operations/ScenarioLoads.h"
#include "core/files/FileSystem.h"
#include "core/host/GameLauncher.h"
#include "core/files/OpenedFolder.h"
#include "core/base/ProblemReporter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class ClickLabel;
class ClickPanel;
class FileListBox;
class PlanTips;
class QButtonGroup;
class QFileSystemWatcher;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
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

// The program's one window. It owns every control and every form variable; its handlers turn
// controls into the arguments of the core's operations and their outcomes into displays. The
// handlers of each subsystem lie in a file of their own beside this one.
class VelkForm : public QWidget {
    Q_OBJECT
public:
    // Builds the controls and runs Form_Load on `gameFolder`.
    VelkForm(const std::filesystem::path& gameFolder, FormServices services, QWidget* parent = nullptr);
    ~VelkForm() override;

    // ---- Application frame ----
    // What start-up reads of the folder before it shows it.
    struct Opening;
    void Form_Load(Opening opening);
    bool FolderThere(const std::filesystem::path& OrigFile) const;
    void Label19_Click();
    void Label24_Click();
    void Frame1_Click();
    void LoadMusicList(const FolderState& state);
    void List2_Click();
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
    void Label1_ContextMenu(QPoint position);
    void ChooseGameFolder();

Q_SIGNALS:
    // The player chose to work on another game folder: a window on it takes this one's place once
    // it is one.
    void otherGameFolderChosen(const std::filesystem::path& folder);

public:

    // ---- Scenario loading ----
    void CleanUp();
    void Label5_Click();
    void File1_Click();
    // The game folder and the scenario store, where every load works.
    LoadPlaces places() const;
    // Shows the folder after a clean-up; the boxes of texts exchanged with other players are
    // emptied when it cleaned.
    void ShowCleanUp();
    // Shows the folder after a load, tells what the load reports, and ends the status line on
    // "Ready".
    void ShowLoad(const LoadOutcome& outcome);

    // ---- Dated scenario selection ----
    // Shows the date sets read, none when the store has no date-set folder.
    void FillDateList(const std::optional<FolderList>& sets);
    void DateList_Click();
    void CarFile_MouseMove(QPoint position);
    void CarFile_Click();

    // ---- AI aircraft ----
    // Fills the list with the entries of pnames.str, empties the slot labels and chooses the first
    // slot. False, changing nothing, when the list shows them already.
    bool LoadPnames(const std::vector<std::string>& planes);
    void InitMISN();
    // The slots of misn40.dat in the slot labels and grid, unless the player is choosing others.
    void ShowCurrentSlots(const AiSlots& slots);
    void MISNList_Click();
    void Command1_Click();
    void Label18_Click();

    // ---- Online settings ----
    void Label20_Click();
    void Label23_Click();
    // Saves eaw.ini as "Set these values" does and returns to the main page.
    void Label21_Click();
    void Label13_DblClick();
    void Label12_DblClick();
    void Label10_MouseMove();
    void Label14_MouseMove();
    void Label11_Click();

    // Form variables, under the names the handlers have always used.
    // The game folder (where eaw.exe lies) and the scenario store, its folder "Scenario".
    std::filesystem::path MyDir;
    std::filesystem::path VelkDir;

    // Controls of the main page.
    // The picture vkpic; the buttons "Fly!" and "Show online settings..."; the box "Close program".
    QLabel* Image1 = nullptr;
    ClickLabel* Label19 = nullptr;
    ClickLabel* Label20 = nullptr;
    QCheckBox* Check4 = nullptr;
    // The "Music" panel: the active music set in a box, the other sets in a list.
    QGroupBox* Frame5 = nullptr;
    ClickLabel* Label22 = nullptr;
    QListWidget* List2 = nullptr;
    // The "Career and single mission stuff" panel; a click on its free area re-reads the saves.
    ClickPanel* Frame1 = nullptr;
    // The caption above the script list, and the script list ("3*;4*" in Scenario\Autoscripts).
    ClickLabel* Label9 = nullptr;
    FileListBox* File1_4 = nullptr;
    // The button "Clean up", and the status line ("Ready", "Cleaning up.....", ...).
    ClickLabel* Label5 = nullptr;
    ClickLabel* Label1 = nullptr;
    // The box with the script of the last load (line 1 of the load record).
    ClickLabel* Label7 = nullptr;
    // The career saves, the caption "Next Mission" and the box with the date of the save pointed at.
    FileListBox* CarFile = nullptr;
    ClickLabel* Label4 = nullptr;
    ClickLabel* Label3 = nullptr;
    // The caption "Click to load by date:" above the date sets, and the date sets.
    ClickLabel* Label2 = nullptr;
    QListWidget* DateList = nullptr;
    // The box with the date set of the last load (line 2 of the load record).
    ClickLabel* Label8 = nullptr;
    // The panel that covers the date list while there are no date sets, and its notice.
    QGroupBox* Frame6 = nullptr;
    ClickLabel* Label25 = nullptr;
    // The boxes "Copy to Clipboard" and "Load without cleanup".
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check5 = nullptr;

    // Controls of the online page.
    // The page itself, the eaw.ini boxes "Groundstart" and "No AIs", the button "Set these values",
    // and the tips, which return to the main page when clicked.
    QGroupBox* Frame4 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    ClickLabel* Label23 = nullptr;
    ClickLabel* Label21 = nullptr;
    // "Settings to Copy": the boxes with the script text and the AI combination text to copy by
    // a double click, and the help text beside them.
    QGroupBox* Frame2 = nullptr;
    ClickLabel* Label13 = nullptr;
    ClickLabel* Label12 = nullptr;
    ClickLabel* Label17 = nullptr;
    // "Settings to load": the caption "Script:", the script text taken from the clipboard and its
    // button "OK"; the caption "AI Combo", the AI combination taken from the clipboard and its "OK".
    QGroupBox* Frame3 = nullptr;
    ClickLabel* Label15 = nullptr;
    ClickLabel* Label10 = nullptr;
    ClickLabel* Label11 = nullptr;
    ClickLabel* Label16 = nullptr;
    ClickLabel* Label14 = nullptr;
    ClickLabel* Label18 = nullptr;
    // The numbered plane names; the four AI slots to fill ("Allied Fighter", "Axis Fighter",
    // "Allied Bomber", "Axis Bomber ") and the plane chosen for each; "OK- Select these AIs".
    QListWidget* MISNList = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    QButtonGroup* Option1Group = nullptr;
    std::array<ClickLabel*, 4> planename{};
    QPushButton* Command1 = nullptr;
    // The button "Click here to return to the main page".
    ClickLabel* Label24 = nullptr;

    // Working storage that the player never sees.
    // The AI slots shown, from which the mission files' slot record is written.
    AiSlots MISN{};

    // Sets the status line and shows it at once.
    void showStatus(const QString& text);
    // Sets a label's caption and shows it at once.
    static void showCaption(ClickLabel* label, const QString& text);
    // Runs a handler; a problem it did not deal with is told to the player.
    void guarded(const std::function<void()>& handler);
    // Runs a handler that changes the game folder, as every change of the window runs: refused,
    // with the player told, once the folder at MyDir is no longer the folder this window opened.
    void changing(const std::function<void()>& change);
    // Tells the player, through the one problem channel.
    void tell(const std::string& summary, const Problems& details = {});
    void tellAll(const Reports& reports);
    // Tells what an operation reports; the undo area it set aside is removed while the window idles.
    void tellOutcome(const Outcome& outcome);

    // The file system every handler works on.
    FileSystem& files() const { return services_.files; }
    // The path below the scenario store, or below the game folder, that Windows-style
    // relative text names (see locate()).
    std::filesystem::path inStore(std::string_view relative) const;
    std::filesystem::path inGame(std::string_view relative) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The files the script list and the save list show.
    static constexpr const char* scriptPattern = "3*;4*";
    static constexpr const char* savePattern = "*.sve";
    // What the main page shows; the online page and the status line's menu read theirs as they open.
    static constexpr FolderParts shownFolderParts =
        FolderPart::Record | FolderPart::Lists | FolderPart::Music | FolderPart::Aircraft;
    // Shows the folder; a report of the folder's state about a file that `toldAlready` names is
    // not told again, so that one missing file is one message.
    void ShowFolder(FolderState state, const Problems& toldAlready = {});
    // Shows the folder after a change, then tells what the change reports.
    void showFolderAfter(const Outcome& outcome);
    Opening readOpening() const;
    // The path locate() finds, or where a folder on the way cannot be listed, the rest as written.
    std::filesystem::path locatedOrAsWritten(const std::filesystem::path& folder, std::string_view relative) const;
    void createControls();
    void connectHandlers();
    // The plane list and the slots as the folder has them, unless the player is choosing slots
    // from an unchanged list; "OK- Select these AIs" is enabled when all four slots show a plane.
    // Returns the AI combination of misn40.dat, if it has one to show.
    std::optional<std::string> showAircraft(bool scriptLoaded, const FolderState& state);
    // Watches what the displays show, so that a change made outside the window is seen.
    void watchFolder();
    void folderChanged();
    // The game folders used last and the question for another, when the window has them.
    // What was set aside as untrusted, each with what it would bring back, to take back or discard.
    void addSetAsideRecords(QMenu& menu, const SetAsideList& setAside);
    void addGameFolders(QMenu& menu);
    // Removes dropped undo areas a batch at a time while the window is idle.
    void clearDroppedAreas();

    FormServices services_;
    // What a click on an entry of the lists that load would do, kept until the folder changes.
    PlanTips* planTips_ = nullptr;
    QTimer* areaClearing_ = nullptr;
    QFileSystemWatcher* folderWatch_ = nullptr;
    // Changes seen are gathered until the folder is quiet for a moment, or for long enough.
    QTimer* folderQuiet_ = nullptr;
    QElapsedTimer gatheringSince_;
    // The record as last shown: "Next Mission" belongs to it.
    LoadRecord shownRecord_;
    // What the last reading of the folder told, so that it is not told again.
    Reports toldAboutFolder_;
    // Slots chosen in the list and not yet written.
    bool slotsPicked_ = false;
    std::filesystem::path gameFolder_;
    OpenedFolder openedFolder_;
    GameStarter gameStarter_;
};

// Entry i of a plain list, or an empty text past either end.
QString listEntry(const QListWidget* list, int index);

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
