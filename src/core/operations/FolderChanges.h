#pragma once

#include "core/aircraft/MisnGrid.h"
#include "core/loading/ScriptLoader.h"
#include "core/online/EawIni.h"
#include "core/base/Outcome.h"

#include <optional>
#include <string>
#include <string_view>

// The player's changes of the game folder other than loads: the AI slots, eaw.ini's online
// switches, the music set; and Undo with the original eaw.exe. Each change but Undo can be undone.

// The AI slots chosen in the window's grid, written into the four mission files.
Outcome writeChosenAiSlots(FileSystem& files, const LoadPlaces& places, const MisnGrid& grid);

// An AI combination text from another player ("03120029"), written into the four mission files;
// refused, with nothing written, as applyAiCombination() refuses it.
Outcome applyReceivedAiCombination(FileSystem& files, const LoadPlaces& places, std::string_view combination);

// Sets the given switches of eaw.ini. `pageCopy` is the copy the online page read when it opened,
// written back with the switches applied; without one the file is read now. The page sets both
// switches each time and tells only when the file holds neither key; the command line tells each
// switch it was given whose key is missing.
SwitchSave setOnlineSwitches(FileSystem& files, const LoadPlaces& places, const OnlineSwitches& switches,
                             EawIni* pageCopy = nullptr);

// Makes `chosen` the active music set, from VK.ini and the folders as they are now. The set is
// named in any letter case, and switched to and recorded under the name VK.ini gives it.
Outcome switchMusic(FileSystem& files, const LoadPlaces& places, const std::string& chosen);

// Puts the game folder back as it was before the last change.
Outcome undoChange(FileSystem& files, const LoadPlaces& places);

// Puts right a change cut short by undoing it, as the next change would first; done, with one
// note, when there was one. Run when the window opens.
Outcome putRightCutShortChange(FileSystem& files, const LoadPlaces& places);

// The change that Undo would undo now; none when there is none that this program made.
std::optional<std::string> changeToUndo(FileSystem& files, const LoadPlaces& places);

// Whether an original eaw.exe that this program kept is there to be put back.
bool originalExeKept(FileSystem& files, const LoadPlaces& places);

// Puts back the eaw.exe kept before the first patch; done when it was put back.
Outcome restoreKeptExe(FileSystem& files, const LoadPlaces& places);
