#include "window/VelkForm.h"

#include "core/base/GamePath.h"
#include "core/base/Utf8Path.h"
#include "core/files/Locate.h"
#include "core/operations/GameUndoRules.h"
#include "window/CaptionFit.h"
#include "window/FormLook.h"
#include "window/KeyboardAccess.h"
#include "window/MainPage.h"
#include "window/OnlinePage.h"
#include "window/ToolTips.h"

#include <QAbstractButton>
#include <QMenu>
#include <QShortcut>

#include <future>

VelkForm::VelkForm(const std::filesystem::path& gameFolder, FormServices services, QWidget* parent)
    : QWidget(parent), MyDir(gameFolder), services_(services), openedFolder_(services.files, gameFolder)
{
    VelkDir = inGame("Scenario");
    confineToGameFolder(files(), {MyDir, VelkDir});
    // The folder is read on a thread of its own while the pages are built, which use no file
    // until Form_Load has it.
    std::future<Opening> opening = std::async(std::launch::async, [this] { return readOpening(); });
    createPages();
    setUpKeyboard(*this);
    setToolTips(*this);
    guarded([&] { Form_Load(opening.get()); });
}

VelkForm::~VelkForm() = default;

void VelkForm::createPages()
{
    setWindowTitle(QStringLiteral("Tavin's Tolk Manager"));
    setFixedSize(twips(0, 0, 9180, 7620).size());
    // Every control without a text size of its own inherits this one.
    setFont(interfaceFont());
    // Scenario archives dropped on the window are installed.
    setAcceptDrops(true);

    mainPage_ = new MainPage(*this, services_.launcher, services_.gameWatch, this);
    mainPage_->setGeometry(rect());
    onlinePage_ = new OnlinePage(*this, this);
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        fitCaption(button);

    connect(mainPage_, &MainPage::onlinePageAsked, this,
            [this](QWidget* opener) { guarded([this, opener] { onlinePage_->open(opener); }); });
    connect(mainPage_, &MainPage::scriptToOffer, onlinePage_, &OnlinePage::offerScript);
    connect(onlinePage_, &OnlinePage::aiCombinationChosen, this, [this](const QString& combination) {
        if (mainPage_->offersToOthers())
            onlinePage_->offerAiCombination(combination);
    });
    connect(mainPage_, &MainPage::statusMenuAsked, this,
            [this](QPoint position) { guarded([this, position] { StatusMenu()->exec(position); }); });
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            [this] { changing([this] { UndoLastChange(); }); });
}

void VelkForm::guarded(const std::function<void()>& handler)
{
    // No exception may reach Qt's event loop: what a handler did not deal with is told here,
    // and the status line does not stay on a working text.
    try {
        handler();
        return;
    } catch (const FileError& error) {
        tellAll({unfinished(error)});
    } catch (const std::exception& error) {
        tellAll({unfinished(error)});
    }
    showStatus(QStringLiteral("Ready"));
}

void VelkForm::changing(const std::function<void()>& change)
{
    guarded([&] {
        // Checked by what is there, not by the path: a folder moved into its place, or a link
        // to another, would take the change otherwise.
        if (mainPage_->gameRunning()) {
            tell("The game is running: close it first");
            return;
        }
        if (openedFolder_.isStillThere(files())) {
            change();
            return;
        }
        tell("The game folder " + shownLine(utf8Name(MyDir))
             + " is no longer the folder this window opened (it was moved or replaced); nothing was changed. "
               "Open it again.");
    });
}

bool VelkForm::FolderThere(const std::filesystem::path& OrigFile) const
{
    return files().targetKindOf(OrigFile) == FolderEntry::Kind::Folder;
}

LoadPlaces VelkForm::places() const
{
    return {MyDir, VelkDir};
}

void VelkForm::showStatus(const QString& text)
{
    mainPage_->showStatus(text);
}

std::vector<std::string> VelkForm::listedScripts() const
{
    return mainPage_->listedScripts();
}

void VelkForm::allowReceivedLoads(bool allowed)
{
    onlinePage_->allowReceivedLoads(allowed);
}

void VelkForm::ShowCleanUp(const Outcome& outcome)
{
    onlinePage_->forgetReceivedTexts();
    showFolderAfter(outcome);
}

void VelkForm::ShowLoad(const LoadOutcome& outcome)
{
    if (outcome.cleanUp)
        onlinePage_->forgetReceivedTexts();
    showFolderAfter(outcome);
    showStatus(QStringLiteral("Ready"));
}

void VelkForm::tell(const std::string& summary, const Problems& details)
{
    services_.problems.report(summary, details);
}

void VelkForm::tellAll(const Reports& reports)
{
    for (const Report& report : toldOnce(reports))
        tell(report.summary, report.details);
}

void VelkForm::tellOutcome(const Outcome& outcome)
{
    tellAll(outcome.reports);
    if (outcome.droppedArea)
        clearDroppedAreas();
}

std::filesystem::path VelkForm::inStore(std::string_view relative) const
{
    return locatedOrAsWritten(VelkDir, relative);
}

std::filesystem::path VelkForm::inGame(std::string_view relative) const
{
    return locatedOrAsWritten(MyDir, relative);
}

std::filesystem::path VelkForm::locatedOrAsWritten(const std::filesystem::path& folder, std::string_view relative) const
{
    try {
        return locate(files(), folder, relative);
    } catch (const FileError&) {
        // The window shows the folder as far as it can read it: reading the name as written tells
        // the failure where the name is used.
        std::filesystem::path path = folder;
        for (const std::string_view part : pathComponents(relative))
            path /= pathFromUtf8(part);
        return path;
    }
}
