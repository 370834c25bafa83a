/*
 * Moves the undo area and the area set aside as wholes, each with one rename. putPreviousBack
 * drops the current area, then gives its name to the set-aside one.
 */
#include "core/undo/UndoAreas.h"

#include "core/undo/UndoManifest.h"

namespace fs = std::filesystem;

void renameArea(FileSystem& files, const fs::path& from, const fs::path& to)
{
    if (files.kindOf(from) == FolderEntry::Kind::Folder)
        files.renameFolder(from, to);
    else
        files.moveFile(from, to);
}

void drop(FileSystem& files, const fs::path& area)
{
    renameArea(files, area, droppedAreaBeside(area));
}

void putPreviousBack(FileSystem& files, const fs::path& gameFolder)
{
    // Dropped first, so that its name is free for the rename below.
    if (files.kindOf(areaOf(gameFolder)))
        drop(files, areaOf(gameFolder));
    if (files.kindOf(previousAreaOf(gameFolder)))
        renameArea(files, previousAreaOf(gameFolder), areaOf(gameFolder));
}
