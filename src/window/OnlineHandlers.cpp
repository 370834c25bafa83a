#include "window/VelkForm.h"

#include "window/ClickLabel.h"
#include "window/FileListBox.h"
#include "window/FormLook.h"
#include "core/online/ChatTexts.h"
#include "core/online/EawIni.h"
#include "core/operations/FolderChanges.h"
#include "core/operations/ScenarioLoads.h"
#include "window/LoadView.h"
#include "window/platform/Clipboard.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

// eaw.ini is held in List1 byte for byte: Latin-1 maps every byte to one character and back,
// so the lines the page does not rewrite are saved exactly as they were read.
QStringList toEntries(const std::vector<std::string>& lines)
{
    QStringList entries;
    entries.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        entries << QString::fromLatin1(line.data(), qsizetype(line.size()));
    return entries;
}

std::vector<std::string> toLines(const QStringList& entries)
{
    std::vector<std::string> lines;
    lines.reserve(std::size_t(entries.size()));
    for (const QString& entry : entries)
        lines.push_back(entry.toLatin1().toStdString());
    return lines;
}

} // namespace

std::optional<TextEncoding> VelkForm::ReadEawIni(const std::string& otherwise)
{
    List1.clear();
    try {
        const EawIni ini = readEawIni(files(), inGame("eaw.ini"));
        List1 = toEntries(ini.lines);
        return ini.encoding;
    } catch (const FileError& error) {
        tell("eaw.ini could not be read, so " + otherwise, {error.problem()});
        return std::nullopt;
    }
}

void VelkForm::Label20_Click()
{
    Frame4->move(twips(100, 0, 0, 0).left(), Frame4->y());
    if (ReadEawIni("\"Set these values\" will not change it until it can.")) {
        // A switch the file does not set keeps what the box showed.
        const OnlineSwitches switches = switchesOf(toLines(List1));
        if (switches.startOnGround)
            Check2->setChecked(*switches.startOnGround);
        if (switches.noAi)
            Check3->setChecked(*switches.noAi);
    }
    Frame4->raise();
    Frame4->show();
}

void VelkForm::Label23_Click()
{
    // Read again: the game or another tool may have changed the file since the page opened, and a
    // file that cannot be read is never replaced by an empty one.
    const std::optional<TextEncoding> encoding = ReadEawIni("nothing was written.");
    if (!encoding)
        return;
    EawIni ini{*encoding, toLines(List1)};
    tellOutcome(setOnlineSwitches(files(), places(), {Check2->isChecked(), Check3->isChecked()}, &ini));
    List1 = toEntries(ini.lines);
}

void VelkForm::Label21_Click()
{
    // The tips end by promising that a click here saves eaw.ini.
    Label23_Click();
    Label24_Click();
}

void VelkForm::Label13_DblClick()
{
    setClipboardText(Label13->text());
}

void VelkForm::Label12_DblClick()
{
    setClipboardText(Label12->text());
}

void VelkForm::Label10_MouseMove()
{
    Label10->setText(QString());
    Label11->setEnabled(false);
    const QString received = clipboardText();
    if (isListedScript(received.toStdString(), File1_4->files().entries())) {
        showCaption(Label10, received);
        Label11->setEnabled(true);
    }
}

void VelkForm::Label14_MouseMove()
{
    const QString received = clipboardText();
    if (looksLikeAiCombination(received.toStdString()))
        showCaption(Label14, received);
}

void VelkForm::Label11_Click()
{
    // The clean-up empties Label10 without disabling this button; an empty or stale name is
    // never loaded.
    const std::string received = Label10->text().toStdString();
    if (!isListedScript(received, File1_4->files().entries()))
        return;
    LoadView view(*this, QStringLiteral("Copying files....."));
    ShowLoad(loadReceivedScript(files(), places(), received, view));
}
