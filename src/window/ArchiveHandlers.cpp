/*
 * Installs scenario archives chosen in a file dialog or dropped on the window. Both routes pass
 * the paths through changing into InstallArchives, which first previews the install. If the
 * preview shows store files that would be replaced, the player is asked, and only a yes runs the
 * real install with replacing allowed.
 */
#include "window/VelkForm.h"

#include "core/base/GamePath.h"
#include "core/operations/ArchiveInstall.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

#include <numeric>

namespace {

// How many conflicts the question names; the rest are counted.
constexpr std::size_t namedConflicts = 5;

// Dropped items that are not local files are left out without a word.
std::vector<std::filesystem::path> localFiles(const QMimeData& dropped)
{
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : dropped.urls()) {
        if (url.isLocalFile())
            files.push_back(pathFromUtf8(url.toLocalFile().toStdString()));
    }
    return files;
}

std::string conflictQuestion(const InstallPlan& plan)
{
    std::vector<std::string> replaced;
    for (const InstallPlan::Archive& archive : plan.archives)
        replaced.insert(replaced.end(), archive.replaced.begin(), archive.replaced.end());
    // With 7 replaced files the question reads "7 files ...", names the first five, then adds "...
    // and 2 more".
    std::string question = std::to_string(replaced.size())
        + (replaced.size() == 1 ? " file of the scenario store would be replaced by a different one:"
                                : " files of the scenario store would be replaced by different ones:");
    for (std::size_t index = 0; index < std::min(replaced.size(), namedConflicts); ++index)
        question += "\n" + replaced[index];
    if (replaced.size() > namedConflicts)
        question += "\n... and " + std::to_string(replaced.size() - namedConflicts) + " more";
    return question + "\n\nInstall anyway? Undo puts them back.";
}

bool hasConflicts(const InstallPlan& plan)
{
    return std::ranges::any_of(plan.archives, [](const InstallPlan::Archive& archive) { return !archive.replaced.empty(); });
}

} // namespace

void VelkForm::InstallArchives(const std::vector<std::filesystem::path>& archives)
{
    if (archives.empty())
        return;
    showStatus(QStringLiteral("Installing....."));
    const InstallOutcome planned = previewArchiveInstall(files(), places(), archives, false);
    bool replace = false;
    // Conflicts are checked before whether the preview succeeded, so the player is asked even when
    // the preview also failed.
    if (hasConflicts(planned.plan)) {
        showStatus(QStringLiteral("Ready"));
        // A refused question installs nothing and leaves the status at "Ready".
        if (!services_.problems.ask(conflictQuestion(planned.plan), "Install"))
            return;
        replace = true;
    } else if (!planned.done) {
        showStatus(QStringLiteral("Ready"));
        tellOutcome(planned);
        return;
    }
    // The status is set again because the branches above may have set it to "Ready".
    showStatus(QStringLiteral("Installing....."));
    showFolderAfter(installArchives(files(), places(), archives, replace));
    showStatus(QStringLiteral("Ready"));
}

void VelkForm::ChooseArchives()
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Install scenario archive"), QString(),
        QStringLiteral("Scenario archives (*.zip *.7z *.rar *.tar.gz *.tgz *.tar.bz2 *.tbz2 *.tar.xz *.txz);;"
                       "All files (*)"));
    std::vector<std::filesystem::path> archives;
    // Cancelling the dialog gives no paths, and InstallArchives then returns at once.
    for (const QString& archive : chosen)
        archives.push_back(pathFromUtf8(archive.toStdString()));
    changing([this, &archives] { InstallArchives(archives); });
}

void VelkForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag holding a local file is accepted whatever its type; whether it is an archive is
    // checked later.
    if (!localFiles(*event->mimeData()).empty())
        event->acceptProposedAction();
}

void VelkForm::dropEvent(QDropEvent* event)
{
    const std::vector<std::filesystem::path> archives = localFiles(*event->mimeData());
    // The drop is accepted even with no local file; InstallArchives then returns at once.
    event->acceptProposedAction();
    changing([this, &archives] { InstallArchives(archives); });
}
