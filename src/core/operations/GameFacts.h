#pragma once

#include "core/platform/FileSystem.h"
#include "core/platform/Problem.h"

#include <string>
#include <utility>
#include <vector>

// What --status prints: one key and its value per line, the value empty when there is none.
// What could not be read, and so shows empty, goes to `unread`.
std::vector<std::pair<std::string, std::string>> gameStatus(FileSystem& files, const fs::path& gameFolder,
                                                            const fs::path& store, Problems& unread);

// What --list prints for one kind: scripts, saves, date-sets, music or aircraft. False for
// another kind. What could not be read, and so is left out, goes to `unread`.
bool listNames(FileSystem& files, const fs::path& gameFolder, const fs::path& store, const std::string& kind,
               std::vector<std::string>& names, Problems& unread);
