/*
 * Reads what the window opens with and puts it on screen in two steps. readOpening first repairs a
 * cut-short change and makes the first load record, then reads the picture, the icon and the
 * folder state into an Opening. Form_Load tells those outcomes, checks the items the program
 * needs, shows the picture and icon, and hands the folder state to ShowFolder. Problems told here
 * are passed on to ShowFolder, so that its reports about the same files are not told a second
 * time.
 */
#include "window/VelkForm.h"
#include "core/base/QtText.h"

#include "window/FormLook.h"
#include "window/MainPage.h"
#include "window/OnlinePage.h"
#include "window/controls/Picture.h"
#include "core/operations/FolderChanges.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"

#include <QIcon>
#include <QPixmap>

namespace {

// An absent file gives a null image and no problem. A read that fails with FileError adds its
// problem and also gives a null image, so callers only test isNull.
QImage readPicture(FileSystem& files, const std::filesystem::path& file, Problems& problems)
{
    if (!isThere(files, file))
        return {};
    try {
        const std::string content = files.readFile(file);
        return readingFile(file, "Showing the picture", [&] {
            return decodePicture(QByteArray(content.data(), qsizetype(content.size())));
        });
    } catch (const FileError& failed) {
        problems.push_back(failed.problem());
        return {};
    }
}

} // namespace

VelkForm::Opening VelkForm::readOpening() const
{
    // Whatever is shown next is read from a folder that nothing left half changed.
    Outcome putRight = putRightCutShortChange(files(), places());
    Outcome firstRecord = makeFirstLoadRecord(files(), places());
    Problems problems;
    QImage picture = readPicture(files(), inGame("vkpic"), problems);
    QImage icon = readPicture(files(), inStore("my.ico"), problems);
    return {std::move(putRight), std::move(firstRecord), std::move(picture), std::move(icon), std::move(problems),
            readFolderState(files(), places(), shownFolderParts)};
}

void VelkForm::Form_Load(Opening opening)
{
    tellOutcome(opening.putRight);
    tellOutcome(opening.firstRecord);

    Problems missing;
    // Adds each required item that is absent to missing, checked as a folder or as a file.
    const auto require = [&](const std::filesystem::path& item, bool folder) {
        // A file that is there but cannot be used (a FIFO, say) is told when it is read.
        const bool there = folder ? FolderThere(item) : isThere(files(), item);
        if (!there)
            missing.push_back({item, folder ? "Looking for the folder" : "Looking for the file", "it is missing"});
    };
    require(VelkDir, true);
    require(inGame("Savedata"), true);
    require(inGame("vkpic"), false);
    require(inStore("my.ico"), false);
    require(inStore("VK.ini"), false);

    // A stock game has no store, and so none of what a scenario brings: the window shows its own.
    const bool stockGame = !FolderThere(VelkDir);
    // With no store and no picture read, the window's own picture stands in; otherwise whatever
    // was read is shown.
    if (stockGame && opening.picture.isNull())
        mainPage_->showOwnPicture();
    else
        mainPage_->showPicture(opening.picture);
    setWindowIcon(opening.icon.isNull() ? programIcon() : QIcon(QPixmap::fromImage(opening.icon)));

    onlinePage_->InitMISN();
    // Undo areas dropped in an earlier run and not yet removed.
    clearDroppedAreas();

    // In a stock game the missing items are not told, because the offer to make the store takes
    // their place. Once the store is made, the state is read again so that the new store is shown.
    if (stockGame) {
        if (offerScenarioStore())
            opening.state = readFolderState(files(), places(), shownFolderParts);
    } else if (!missing.empty()) {
        tell("The game folder lacks items the program needs; they are left empty.", missing);
    }
    if (!opening.problems.empty())
        tell("Some files could not be read at start-up.", opening.problems);
    // Everything told above keeps ShowFolder from repeating it, including missing items that went
    // untold in a stock game.
    Problems told = missing;
    told.insert(told.end(), opening.problems.begin(), opening.problems.end());
    ShowFolder(std::move(opening.state), told);
}

// Returns true only when the player agrees and making the store reports done; a refusal leaves the
// game as it was.
bool VelkForm::offerScenarioStore()
{
    const bool make = services_.problems.ask(
        "This game has no scenario store yet: the folder \"Scenario\" with its \"Autoscripts\" folder, where "
        "scenarios are kept. Make it now? A downloaded scenario can then be installed with \"Install scenario "
        "archive\u2026\" in the menu of the status line.",
        "Make it");
    bool made = false;
    if (make) {
        changing([this, &made] {
            const Outcome outcome = makeScenarioStore(files(), places());
            made = outcome.done;
            tellOutcome(outcome);
        });
    }
    return made;
}
