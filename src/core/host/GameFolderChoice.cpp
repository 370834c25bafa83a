#include "core/host/GameFolderChoice.h"

#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/host/PlayerSettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The last folder alone is kept too, as earlier versions of the program read it.
const QString lastGameFolderKey = QStringLiteral("lastGameFolder");
const QString recentGameFoldersKey = QStringLiteral("recentGameFolders");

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

std::optional<fs::path> RememberedGameFolder::last() const
{
    const std::vector<fs::path> folders = recent();
    if (folders.empty())
        return std::nullopt;
    return folders.front();
}

std::vector<fs::path> withFirst(const fs::path& used, const std::vector<fs::path>& recent)
{
    std::vector<fs::path> folders{used};
    for (const fs::path& folder : recent) {
        if (folders.size() < RememberedGameFolder::kept && std::ranges::find(folders, folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

std::vector<fs::path> SettingsGameFolder::recent() const
{
    const std::unique_ptr<QSettings> settings = playerSettings();
    if (!settings)
        return {};
    QStringList names = settings->value(recentGameFoldersKey).toStringList();
    if (names.isEmpty())
        names = QStringList{settings->value(lastGameFolderKey).toString()};
    std::vector<fs::path> folders;
    for (const QString& name : names) {
        if (!name.isEmpty() && folders.size() < kept)
            folders.push_back(pathFromUtf8(name.toStdString()));
    }
    return folders;
}

void SettingsGameFolder::remember(const fs::path& folder)
{
    // The settings keep text: a name that is not UTF-8 would come back as another folder's.
    const std::string name = utf8Name(folder);
    const std::unique_ptr<QSettings> settings = playerSettings();
    if (!settings || !isValidUtf8(name))
        return;
    QStringList names;
    for (const fs::path& known : withFirst(folder, recent()))
        names << QString::fromStdString(utf8Name(known));
    // Writing the same folders again would flush the settings file to disk at every start.
    if (settings->value(recentGameFoldersKey).toStringList() == names)
        return;
    settings->setValue(recentGameFoldersKey, names);
    settings->setValue(lastGameFolderKey, names.front());
}

std::optional<fs::path> settleGameFolder(FileSystem& files, const fs::path& start, StartFolder from,
                                         FolderChooser& chooser, RememberedGameFolder& remembered,
                                         ProblemReporter& reporter)
{
    fs::path candidate = start;
    fs::path offered = start;
    if (const std::optional<fs::path> last = remembered.last(); last && isGameFolder(files, *last)) {
        offered = *last;
        // A folder the player named is what the player asked for: only the working folder gives way.
        if (from == StartFolder::Working && !isGameFolder(files, start))
            candidate = *last;
    }
    while (!isGameFolder(files, candidate)) {
        // A chooser's own title is easily missed, or not shown at all without a window manager.
        reporter.report(notAGameFolder(files, candidate)
                            + " A game folder is the folder the game is installed in, the one that holds eaw.exe: "
                              "choose it.",
                        {});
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
