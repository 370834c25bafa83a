#pragma once

#include "core/platform/FileSystem.h"

#include <QDeadlineTimer>

// Undo areas that no longer hold the last change are given up with one rename (fast, whatever
// they hold) and removed piece by piece later, when there is time.

// Whether undo areas dropped earlier are still there to remove.
bool hasDroppedAreas(FileSystem& files, const fs::path& gameFolder);

// Removes undo areas dropped earlier until `until` has passed; false once none is left.
bool removeDroppedAreas(FileSystem& files, const fs::path& gameFolder, const QDeadlineTimer& until);

// Removes a folder and everything below it now, links never followed.
void removeWhole(FileSystem& files, const fs::path& folder);
