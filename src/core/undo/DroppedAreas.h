#pragma once

#include "core/files/FileSystem.h"

#include <QDeadlineTimer>

// Undo areas that no longer hold the last change are given up with one rename (fast, whatever
// they hold) and removed piece by piece later, when there is time.

// Whether undo areas dropped earlier are still there to remove.
bool hasDroppedAreas(FileSystem& files, const std::filesystem::path& gameFolder);

// Removes undo areas dropped earlier until `until` has passed; false once none is left.
bool removeDroppedAreas(FileSystem& files, const std::filesystem::path& gameFolder, const QDeadlineTimer& until);

// Removes a folder and everything below it now, links never followed.
void removeWhole(FileSystem& files, const std::filesystem::path& folder);
