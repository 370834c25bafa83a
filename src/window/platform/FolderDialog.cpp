#include "window/platform/FolderDialog.h"

#include "core/base/GamePath.h"

#include <QFileDialog>

std::optional<std::filesystem::path> FolderDialog::choose(const std::filesystem::path& offered,
                                                          const std::string& question)
{
    const QString chosen = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(question),
                                                             QString::fromStdString(utf8Name(offered)));
    if (chosen.isEmpty())
        return std::nullopt;
    return pathFromUtf8(chosen.toStdString());
}
