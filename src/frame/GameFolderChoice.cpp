/*
 * Settles which folder the program works on. The start folder is kept when it holds eaw.exe;
 * otherwise the player is told why and asked to choose, until a chosen folder qualifies or the
 * choice is cancelled. The folder remembered in the player's settings is only offered as the
 * chooser's starting place, never taken silently. Only a folder that passed the check is
 * remembered for the next start.
 */
#include "frame/GameFolderChoice.h"

#include "platform/GamePath.h"

#include <QSettings>
#include <QString>

namespace fs = std::filesystem;

namespace {

const QString lastGameFolderKey = QStringLiteral("lastGameFolder");

QSettings playerSettings()
{
    return QSettings(QStringLiteral("velk-manager"), QStringLiteral("velk-manager"));
}

std::string notAGameFolder(const fs::path& folder)
{
    // An empty path stands for a working directory that could not be found.
    if (folder.empty())
        return "The folder the program was started in cannot be found.";
    return "\"" + utf8Name(folder) + "\" is not a game folder: it holds no eaw.exe.";
}

} // namespace

std::optional<fs::path> SettingsGameFolder::last() const
{
    const QString folder = playerSettings().value(lastGameFolderKey).toString();
    if (folder.isEmpty())
        return std::nullopt;
    return pathFromUtf8(folder.toStdString());
}

void SettingsGameFolder::remember(const fs::path& folder)
{
    // Writing the same folder again would flush the settings file to disk at every start.
    QSettings settings = playerSettings();
    const QString name = QString::fromStdString(utf8Name(folder));
    if (settings.value(lastGameFolderKey).toString() != name)
        settings.setValue(lastGameFolderKey, name);
}

std::optional<fs::path> settleGameFolder(const fs::path& start, FolderChooser& chooser,
                                         RememberedGameFolder& remembered, ProblemReporter& reporter)
{
    fs::path candidate = start;
    fs::path offered = start;
    // The remembered folder is offered only while it still holds eaw.exe; the candidate checked
    // first stays the start folder.
    if (const std::optional<fs::path> last = remembered.last(); last && isGameFolder(*last))
        offered = *last;
    while (!isGameFolder(candidate)) {
        // A chooser's own title is easily missed, or not shown at all without a window manager.
        reporter.report(notAGameFolder(candidate) + " Choose the folder the game is installed in.", {});
        const std::optional<fs::path> chosen =
            chooser.choose(offered, "Choose the game folder (the folder that holds eaw.exe)");
        if (!chosen) {
            reporter.report("No game folder was chosen, so the program ends without changing anything. Start it in "
                            "the game's folder, or choose the folder that holds eaw.exe.",
                            {});
            return std::nullopt;
        }
        candidate = *chosen;
        // After a wrong choice, the next chooser opens where the player last looked.
        offered = *chosen;
    }
    remembered.remember(candidate);
    return candidate;
}
