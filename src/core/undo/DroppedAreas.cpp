#include "core/undo/DroppedAreas.h"

#include "core/undo/UndoManifest.h"
#include "core/base/GamePath.h"
#include "core/base/Problem.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Removes entries below `folder`, files before the folders that held them, until `until` has
// passed; at least one entry each time, so that removal always gets on. True once the folder
// itself is gone.
bool removeSome(FileSystem& files, const fs::path& folder, const QDeadlineTimer& until)
{
    for (const FolderEntry& entry : files.list(folder)) {
        const fs::path path = folder / pathFromUtf8(entry.name);
        if (entry.kind == FolderEntry::Kind::Folder && !entry.link) {
            if (!removeSome(files, path, until))
                return false;
            continue;
        }
        files.removeFile(path);
        if (until.hasExpired())
            return false;
    }
    files.removeFolder(folder);
    return true;
}

bool isDroppedArea(const FolderEntry& entry)
{
    return isDroppedAreaName(entry.name);
}

} // namespace

bool hasDroppedAreas(FileSystem& files, const fs::path& gameFolder)
{
    try {
        return std::ranges::any_of(files.list(gameFolder), isDroppedArea);
    } catch (const FileError&) {
        return false;
    }
}

bool removeDroppedAreas(FileSystem& files, const fs::path& gameFolder, const QDeadlineTimer& until)
{
    const FileSystem::FencePass pass(files);
    try {
        for (const FolderEntry& entry : files.list(gameFolder)) {
            if (!isDroppedArea(entry))
                continue;
            const fs::path dropped = gameFolder / pathFromUtf8(entry.name);
            // Anything but a folder of its own (a stray file, a link) goes at once; a link is never followed.
            if (entry.kind != FolderEntry::Kind::Folder || entry.link)
                files.removeFile(dropped);
            else if (!removeSome(files, dropped, until))
                return true;
            if (until.hasExpired())
                return true;
        }
    } catch (const FileError&) {
        // What cannot be removed now stays for a later start; it is never counted as the undo area.
    }
    return false;
}

void removeWhole(FileSystem& files, const fs::path& folder)
{
    removeSome(files, folder, QDeadlineTimer(QDeadlineTimer::Forever));
}
