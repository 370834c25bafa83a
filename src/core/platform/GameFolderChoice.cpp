#include "core/platform/GameFolderChoice.h"

#include "core/platform/GamePath.h"
#include "core/platform/Locate.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <memory>

namespace fs = std::filesystem;

namespace {

const QString lastGameFolderKey = QStringLiteral("lastGameFolder");

// The player's settings file, where Qt keeps an application's settings; none when it cannot be
// used: a relative configuration folder would put it in the working directory (the game folder,
// say), and anything but a plain file there or at its lock (a FIFO) would hang the start.
std::unique_ptr<QSettings> playerSettings()
{
    const fs::path folder = playerSettingsFolder();
    if (folder.empty())
        return nullptr;
    const QString file = QString::fromStdString((folder / "velk-manager.conf").string());
    // Qt locks the file through a second one beside it while it writes.
    for (const QFileInfo& used : {QFileInfo(file), QFileInfo(file + QStringLiteral(".lock"))}) {
        if (used.exists() && !used.isFile())
            return nullptr;
    }
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

std::string notAGameFolder(FileSystem& files, const fs::path& folder)
{
    if (folder.empty())
        return "The folder the program was started in cannot be found.";
    return whyNotAGameFolder(files, folder);
}

} // namespace

fs::path playerSettingsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return {};
    return fs::path(folder.toStdString()) / "velk-manager";
}

std::optional<fs::path> SettingsGameFolder::last() const
{
    const std::unique_ptr<QSettings> settings = playerSettings();
    const QString folder = settings ? settings->value(lastGameFolderKey).toString() : QString();
    if (folder.isEmpty())
        return std::nullopt;
    return pathFromUtf8(folder.toStdString());
}

void SettingsGameFolder::remember(const fs::path& folder)
{
    // The settings keep text: a name that is not UTF-8 would come back as another folder's.
    const std::string name = utf8Name(folder);
    const std::unique_ptr<QSettings> settings = playerSettings();
    if (!settings || !isValidUtf8(name))
        return;
    // Writing the same folder again would flush the settings file to disk at every start.
    if (settings->value(lastGameFolderKey).toString() != QString::fromStdString(name))
        settings->setValue(lastGameFolderKey, QString::fromStdString(name));
}

std::optional<fs::path> settleGameFolder(FileSystem& files, const fs::path& start, FolderChooser& chooser,
                                         RememberedGameFolder& remembered, ProblemReporter& reporter)
{
    fs::path candidate = start;
    fs::path offered = start;
    if (const std::optional<fs::path> last = remembered.last(); last && isGameFolder(files, *last))
        offered = *last;
    while (!isGameFolder(files, candidate)) {
        // A chooser's own title is easily missed, or not shown at all without a window manager.
        reporter.report(notAGameFolder(files, candidate) + " Choose the folder the game is installed in.", {});
        const std::optional<fs::path> chosen =
            chooser.choose(offered, "Choose the game folder (the folder that holds eaw.exe)");
        if (!chosen) {
            reporter.report("No game folder was chosen, so the program ends without changing anything. Start it in "
                            "the game's folder, or choose the folder that holds eaw.exe.",
                            {});
            return std::nullopt;
        }
        candidate = *chosen;
        offered = *chosen;
    }
    remembered.remember(candidate);
    return candidate;
}
