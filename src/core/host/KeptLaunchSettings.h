#pragma once

#include "core/host/LaunchSettings.h"

#include <filesystem>

// The launch settings the player keeps for each game folder, in the player's settings file. A game
// folder is known by its path with links resolved, so that it has one set of settings however the
// window or the command line reach it.

// The settings kept for the game folder; the defaults when none are, or there is no settings file.
// Creates nothing. Throws FileError when the settings file cannot be used or read.
LaunchSettings keptLaunchSettings(const std::filesystem::path& gameFolder);

// Keeps `settings` for the game folder in place of what was kept; defaults keep nothing. Checks
// nothing: launchSettingsProblems() does. Throws FileError when the settings file cannot be used
// or written, or the game folder's name is not UTF-8 (the file keeps text).
void keepLaunchSettings(const std::filesystem::path& gameFolder, const LaunchSettings& settings);
