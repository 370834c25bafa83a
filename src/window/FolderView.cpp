#include "window/VelkForm.h"

#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "window/MainPage.h"
#include "window/OnlinePage.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// How long the folder must be quiet before it is read again, so that a load of thousands of files
// made outside the window is shown once; and how long changes are gathered at most, so that a
// folder that never rests is still shown.
constexpr std::chrono::milliseconds quietMoment{300};
constexpr std::chrono::milliseconds longestGathering{2000};

QString watchedName(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

void VelkForm::ShowFolder()
{
    ShowFolder(readFolderState(files(), places(), shownFolderParts));
}

void VelkForm::showFolderAfter(const Outcome& outcome)
{
    Problems told;
    for (const Report& report : outcome.reports)
        told.insert(told.end(), report.details.begin(), report.details.end());
    ShowFolder(readFolderState(files(), places(), shownFolderParts), told);
    tellOutcome(outcome);
}

void VelkForm::ShowFolder(FolderState state, const Problems& toldAlready)
{
    Reports reports = std::move(state.reports);
    const std::optional<std::string> combination = onlinePage_->showAircraft(!state.record.script.empty(), state);
    onlinePage_->keepOffersOf(state.record.script, combination);
    mainPage_->showFolder(std::move(state));

    // What was told of a folder covers everything in it.
    const auto toldAbout = [&](const Problem& problem) {
        return std::ranges::any_of(toldAlready, [&](const Problem& told) {
            return std::ranges::mismatch(told.file, problem.file).in1 == told.file.end();
        });
    };
    for (const Report& report : reports) {
        const bool told = std::ranges::find(toldAboutFolder_, report) != toldAboutFolder_.end()
                          || (!report.details.empty() && std::ranges::all_of(report.details, toldAbout));
        if (!told)
            tell(report.summary, report.details);
    }
    toldAboutFolder_ = std::move(reports);
    // Armed after reading: reading a file can mark its access time, which the watch would take
    // for a change.
    watchFolder();
}

void VelkForm::watchFolder()
{
    if (!folderWatch_) {
        // Watching a folder costs time for each of its files: the watch starts once the window
        // shows (see showEvent), not before.
        if (!isVisible())
            return;
        folderWatch_ = new QFileSystemWatcher(this);
        folderQuiet_ = new QTimer(this);
        folderQuiet_->setSingleShot(true);
        folderQuiet_->setInterval(quietMoment);
        connect(folderWatch_, &QFileSystemWatcher::directoryChanged, this, &VelkForm::folderChanged);
        connect(folderWatch_, &QFileSystemWatcher::fileChanged, this, &VelkForm::folderChanged);
        connect(folderQuiet_, &QTimer::timeout, this, [this] {
            // Not beneath a message the player is reading: once it is answered.
            if (QApplication::activeModalWidget()) {
                folderQuiet_->start();
                return;
            }
            guarded([this] { ShowFolder(); });
        });
    }
    // A file replaced by a rename, or a folder made anew, leaves the watch: it is watched again
    // under its name. What is watched already is left alone, as watching a folder again costs
    // time for each of its thousands of files.
    const QStringList watched = folderWatch_->files() + folderWatch_->directories();
    QStringList wanted;
    for (const std::filesystem::path& path :
         {MyDir, VelkDir, inStore("Autoscripts"), inStore("DateRelated"), inGame("Savedata"),
          loadRecordPath(files(), VelkDir), inStore("VK.ini"), inGame("pnames.str"), inGame("misn40.dat")}) {
        const QString name = watchedName(path);
        if (!watched.contains(name) && isThere(files(), path))
            wanted << name;
    }
    if (!wanted.isEmpty())
        folderWatch_->addPaths(wanted);
}

void VelkForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!folderWatch_)
        QTimer::singleShot(0, this, &VelkForm::watchFolder);
}

void VelkForm::folderChanged()
{
    if (!folderQuiet_->isActive())
        gatheringSince_.start();
    if (gatheringSince_.elapsed() < longestGathering.count())
        folderQuiet_->start();
}
