#pragma once

#include <QSettings>

#include <memory>

// The player's settings file "velk-manager.conf" in playerSettingsFolder(); none when it cannot be
// used: a relative configuration folder would put it in the working directory (the game folder,
// say), and anything but a plain file there or at its lock (a FIFO) would hang the program.
// Reading it creates nothing: only a value set makes the folder and the file.
std::unique_ptr<QSettings> playerSettings();
