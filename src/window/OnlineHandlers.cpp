#include "window/OnlinePage.h"

#include "window/PageHost.h"
#include "window/controls/ClickLabel.h"
#include "window/FormLook.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/ScenarioLoads.h"
#include "window/LoadView.h"
#include "window/platform/Clipboard.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

// A switch's box as eaw.ini sets it; none when the file sets neither "on" nor "off".
std::optional<bool> switchSet(const std::string& value)
{
    if (value == "on")
        return true;
    if (value == "off")
        return false;
    return std::nullopt;
}

} // namespace

void OnlinePage::open(QWidget* opener)
{
    opener_ = opener;
    move(twips(100, 0, 0, 0).left(), y());
    const FolderState state = readFolderState(host_.files(), host_.places(), FolderParts(FolderPart::Online));
    if (!state.reports.empty()) {
        host_.tell("eaw.ini could not be read, so \"Set these values\" will not change it until it can.",
             state.reports.front().details);
    } else {
        // A switch the file does not set keeps what the box showed.
        if (const std::optional<bool> set = switchSet(state.startOnGround))
            Check2->setChecked(*set);
        if (const std::optional<bool> set = switchSet(state.noAi))
            Check3->setChecked(*set);
    }
    raise();
    show();
}

void OnlinePage::Label23_Click()
{
    // eaw.ini is read again as it is saved: the game or another tool may have changed it since the
    // page opened, and a file that cannot be read is never replaced by an empty one.
    host_.tellOutcome(setOnlineSwitches(host_.files(), host_.places(), {Check2->isChecked(), Check3->isChecked()},
                                  MissingSwitchKeys::OnlyWhenNeither));
}

void OnlinePage::Label21_Click()
{
    // The tips end by promising that a click here saves eaw.ini.
    Label23_Click();
    Label24_Click();
}

void OnlinePage::Label24_Click()
{
    hide();
}

void OnlinePage::Label13_DblClick()
{
    setClipboardText(Label13->text());
}

void OnlinePage::Label12_DblClick()
{
    setClipboardText(Label12->text());
}

void OnlinePage::Label10_MouseMove()
{
    Label10->setText(QString());
    Label11->setEnabled(false);
    const QString received = clipboardText();
    if (isListedScript(received.toStdString(), host_.listedScripts())) {
        showCaption(Label10, received);
        Label11->setEnabled(true);
    }
}

void OnlinePage::Label14_MouseMove()
{
    const QString received = clipboardText();
    if (looksLikeAiCombination(received.toStdString()))
        showCaption(Label14, received);
}

void OnlinePage::Label11_Click()
{
    // The clean-up empties Label10 without disabling this button; an empty or stale name is
    // never loaded.
    const std::string received = Label10->text().toStdString();
    if (!isListedScript(received, host_.listedScripts()))
        return;
    LoadView view(host_, QStringLiteral("Copying files....."));
    host_.ShowLoad(loadReceivedScript(host_.files(), host_.places(), received, view));
}
