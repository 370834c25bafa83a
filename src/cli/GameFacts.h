#pragma once

#include "platform/FileSystem.h"

#include <string>
#include <utility>
#include <vector>

// What --status prints: one key and its value per line, the value empty when there is none.
std::vector<std::pair<std::string, std::string>> gameStatus(FileSystem& files, const fs::path& gameFolder,
                                                            const fs::path& store);

// What --list prints for one kind: scripts, saves, date-sets, music or aircraft. False for
// another kind.
bool listNames(FileSystem& files, const fs::path& gameFolder, const fs::path& store, const std::string& kind,
               std::vector<std::string>& names);
