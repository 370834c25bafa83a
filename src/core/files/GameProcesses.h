#pragma once

#include <filesystem>

// Whether the game of `gameFolder` runs: a process whose program is the folder's eaw.exe, started
// directly or by Wine, which names it by its Windows path (a drive of the prefix that holds the
// folder, or Z: for the whole disk). A change of the folder under a running game would patch the
// program it runs and remove files it reads.
bool gameRunsFrom(const std::filesystem::path& gameFolder);
