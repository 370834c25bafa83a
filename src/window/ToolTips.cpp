/*
 * Puts hover help on the window's controls, each found by its object name. Labels that act as
 * buttons are looked up as ClickLabel and get their text through setHint. Other named controls get
 * a plain Qt tool tip. Every radio button gets the same text about the AI slot.
 */
#include "window/ToolTips.h"

#include "window/FormLook.h"
#include "window/controls/ClickLabel.h"

#include <QRadioButton>

#include <utility>

void setToolTips(QWidget& window)
{
    // Each pair is an object name and its text; these names are looked up as ClickLabel so the
    // text goes through its setHint rather than setToolTip.
    const std::pair<const char*, const char*> labels[] = {
        {"Label19", "Starts the game"},
        {"Label5", "Removes the loose scenario files from the game folder"},
        {"Label1", "Right-click for undo and other game folders"},
        {"Label20", "Shows the online settings page"},
        {"Label23", "Writes Groundstart and No AIs into eaw.ini"},
        {"Label21", "Saves eaw.ini as \"Set these values\" does and returns to the main page"},
        {"Label13", "Double-click to copy the loaded script's name, to paste it into the online chat"},
        {"Label12", "Double-click to copy the chosen AIs, to paste them into the online chat"},
        {"Label10", "Point here to take a script name copied from the online chat"},
        {"Label11", "Loads the script named in the box beside it"},
        {"Label14", "Point here to take the AIs copied from the online chat"},
        {"Label18", "Writes the AIs in the box beside it into the mission files"},
        {"Label24", "Returns to the main page"},
    };
    // The texts are UTF-8 literals, converted with fromUtf8 so any non-ASCII character would read
    // right.
    for (const auto& [label, hint] : labels)
        namedChild<ClickLabel>(window, label)->setHint(QString::fromUtf8(hint));

    // Names such as "File1(4)" are object names as they stand; these are looked up without a type,
    // so any widget kind gets its text through setToolTip.
    const std::pair<const char*, const char*> controls[] = {
        {"Check4", "When ticked, the program closes once the game has started"},
        {"List2", "Click a music set to make it the one the game plays"},
        {"Frame1", "Click a free spot of this panel to read the save list again"},
        {"File1(4)", "Click a script to load it"},
        {"CarFile", "Point at a save to see its date; click it to load the scenario for that date"},
        {"DateList", "Click a date to load its scenario and its date-related files"},
        {"Check1", "When ticked, a script load or an AI choice is offered for the online chat, "
                   "and a load from a save also copies the files of its date"},
        {"Check5", "When ticked, a load adds to what is in the game folder instead of cleaning it up first"},
        {"Check2", "When ticked, online games you host start on the ground (saved by \"Set these values\")"},
        {"Check3", "When ticked, online games you host have no additional AIs (saved by \"Set these values\")"},
        {"MISNList", "Click an aircraft to put it into the AI slot chosen on the right"},
        {"Command1", "Writes the four chosen AIs into the mission files"},
    };
    for (const auto& [control, tip] : controls)
        namedChild(window, control)->setToolTip(QString::fromUtf8(tip));
    // findChildren searches recursively, so radio buttons anywhere in the window, including inside
    // its pages, get the slot text.
    for (QRadioButton* option : window.findChildren<QRadioButton*>())
        option->setToolTip(QStringLiteral("The AI slot that the next click on an aircraft fills"));
}
