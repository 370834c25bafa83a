#pragma once

#include "core/operations/FolderState.h"
#include "window/controls/Panel.h"

#include <array>
#include <optional>
#include <string>

class ClickLabel;
class PageHost;
class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The page over the main page, "Frame4": the two online switches of eaw.ini, the AI editor and
// the texts swapped with other players through the clipboard. Its controls keep their names as
// object names.
class OnlinePage : public Panel {
    Q_OBJECT
public:
    OnlinePage(PageHost& host, QWidget* parent);

    // Opens over the main page with the switches eaw.ini sets; the keyboard returns to `opener`
    // when the page closes.
    void open(QWidget* opener);
    // The plane list and the slots as the folder has them, unless the player is choosing slots
    // from an unchanged list; "OK- Select these AIs" is enabled when all four slots show a plane.
    // Returns the AI combination of misn40.dat, if it has one to show.
    std::optional<std::string> showAircraft(bool scriptLoaded, const FolderState& state);
    // The texts offered to other players stay only while they still name what is in the folder.
    void keepOffersOf(const std::string& script, const std::optional<std::string>& combination);
    void offerScript(const QString& script);
    void offerAiCombination(const QString& combination);
    // The texts received from other players were meant for the scenario that was cleaned away.
    void forgetReceivedTexts();
    void allowReceivedLoads(bool allowed);

    // Handlers, under the names they have always had.
    void InitMISN();
    void MISNList_Click();
    void Command1_Click();
    void Label18_Click();
    void Label23_Click();
    void Label21_Click();
    void Label24_Click();
    void Label13_DblClick();
    void Label12_DblClick();
    void Label10_MouseMove();
    void Label14_MouseMove();
    void Label11_Click();

Q_SIGNALS:
    // Slots were written: the combination to offer other players if the main page offers copies.
    void aiCombinationChosen(const QString& combination);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    // Fills the list with the entries of pnames.str, empties the slot labels and chooses the first
    // slot. False, changing nothing, when the list shows them already.
    bool LoadPnames(const std::vector<std::string>& planes);
    // The slots of misn40.dat in the slot labels and grid, unless the player is choosing others.
    void ShowCurrentSlots(const AiSlots& slots);
    // After slots were written, the choices shown are the folder's again.
    void slotsWritten(const Outcome& outcome, const QString& combination);

    PageHost& host_;
    QWidget* opener_ = nullptr;
    // The AI slots shown, from which the mission files' slot record is written.
    AiSlots MISN{};
    // Slots chosen in the list and not yet written.
    bool slotsPicked_ = false;

    // The eaw.ini boxes "Groundstart" and "No AIs", the button "Set these values", and the tips,
    // which return to the main page when clicked.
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
};
