#pragma once

#include "core/host/GameLauncher.h"
#include "core/host/GameStarter.h"
#include "core/operations/FolderState.h"

#include <QWidget>

#include <chrono>
#include <optional>

class ClickLabel;
class ClickPanel;
class FileListBox;
class FolderList;
class PageHost;
class PlanTips;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTimer;

// The page the window opens on: the picture, "Fly!", the music sets, the script, save and date
// lists that load, "Clean up" and the status line. Its controls keep their names as object names.
class MainPage : public QWidget {
    Q_OBJECT
public:
    MainPage(PageHost& host, GameLauncher& launcher, std::chrono::milliseconds gameWatch, QWidget* parent);

    // Shows the record, the lists with their highlights and the music of `state`.
    void showFolder(FolderState state);
    void showPicture(const QImage& picture);
    // The program's own picture, for a game folder without one.
    void showOwnPicture();
    // Sets the status line and shows it at once; it grows while a working text needs more room, and
    // rests on "The game is running" instead of "Ready" while the game started from here runs.
    void showStatus(const QString& text);
    // The game started from here is starting or runs: no change may touch its folder.
    bool gameRunning();
    // "Copy to Clipboard": loads and AI choices are offered for the online chat.
    bool offersToOthers() const;
    std::vector<std::string> listedScripts() const;

    // Handlers, under the names they have always had.
    void Label19_Click();
    void Label20_Click();
    void Frame1_Click();
    void List2_Click();
    void CleanUp();
    void Label5_Click();
    void File1_Click();
    void DateList_Click();
    void CarFile_MouseMove(QPoint position);
    void CarFile_Click();
    void Label1_ContextMenu(QPoint position);

Q_SIGNALS:
    void onlinePageAsked(QWidget* opener);
    // A script was loaded: the name to offer other players, empty when none is offered.
    void scriptToOffer(const QString& script);
    void statusMenuAsked(QPoint globalPosition);

private:
    void createControls();
    void connectHandlers();
    void LoadMusicList(const FolderState& state);
    // Shows the date sets read, none when the store has no date-set folder.
    void FillDateList(const std::optional<FolderList>& sets);
    // Gives the entries of the script, date and save lists the plan of the load a click would run,
    // made again once the folder or "Load without cleanup" or "Copy to Clipboard" changes.
    void setUpPlanTips();

    PageHost& host_;
    GameStarter gameStarter_;
    QTimer* gameEnd_ = nullptr;
    // What a click on an entry of the lists that load would do, kept until the folder changes.
    PlanTips* planTips_ = nullptr;
    // The record as last shown: "Next Mission" belongs to it.
    LoadRecord shownRecord_;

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
};
