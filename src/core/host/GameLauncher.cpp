/*
 * Builds the launcher, by default from the launch settings the player keeps for each game folder.
 */
#include "core/host/GameLauncher.h"

#include "core/host/KeptLaunchSettings.h"

SystemGameLauncher::SystemGameLauncher() : SystemGameLauncher(keptLaunchSettings) {}

SystemGameLauncher::SystemGameLauncher(SettingsOf settingsOf) : settingsOf_(std::move(settingsOf)) {}
