#include "core/host/PlayerSettings.h"

#include "core/host/GameFolderChoice.h"

#include <QFileInfo>
#include <QString>

std::unique_ptr<QSettings> playerSettings()
{
    const std::filesystem::path folder = playerSettingsFolder();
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
