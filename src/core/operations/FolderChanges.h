#pragma once

#include "core/online/ChatTexts.h"
#include "core/loading/ScriptLoader.h"
#include "core/online/EawIni.h"
#include "core/base/Outcome.h"
#include "core/operations/FolderState.h"

#include <QDeadlineTimer>

#include <optional>
#include <string>
#include <string_view>

// The player's changes of the game folder other than loads: the AI slots, eaw.ini's online
// switches, the music set; and Undo with the original eaw.exe. Each change but Undo can be undone.

// The AI slots chosen in the window (the aircraft of each slot, as FolderState gives them), written
// into the four mission files; and the AI combination text they make for other players.
Outcome writeChosenAiSlots(FileSystem& files, const LoadPlaces& places, const AiSlots& slots);
std::string aiCombinationText(const AiSlots& slots);

// An AI combination text from another player ("03120029"), written into the four mission files;
// refused, with nothing written, as refusedAiCombination() refuses it.
Outcome applyReceivedAiCombination(FileSystem& files, const LoadPlaces& places, std::string_view combination);

// Which switches whose key eaw.ini lacks are told: each one asked for (the command line sets only
// what it is given), or only when the file holds neither key (the online page sets both each time).
enum class MissingSwitchKeys { EachAsked, OnlyWhenNeither };

// Makes the scenario store of a game that has none: "Scenario" with "Autoscripts" and an empty
// load record, as one change that Undo takes back.
Outcome makeScenarioStore(FileSystem& files, const LoadPlaces& places);

// Sets the given switches of eaw.ini, read now and written back whole with the switches applied.
Outcome setOnlineSwitches(FileSystem& files, const LoadPlaces& places, const OnlineSwitches& switches,
                          MissingSwitchKeys told = MissingSwitchKeys::EachAsked);

// Makes `chosen` the active music set, from VK.ini and the folders as they are now. The set is
// named in any letter case, and switched to and recorded under the name VK.ini gives it.
Outcome switchMusic(FileSystem& files, const LoadPlaces& places, const std::string& chosen);

// Puts the game folder back as it was before the last change.
Outcome undoChange(FileSystem& files, const LoadPlaces& places);

// Puts right a change cut short by undoing it, as the next change would first; done, with one
// note, when there was one. Run when the window opens.
Outcome putRightCutShortChange(FileSystem& files, const LoadPlaces& places);

// Makes the empty load record that a game folder with a script folder has before its first load.
// It holds the lock as every change does, but keeps no undo: opening the window never costs the
// undo of the last change. Run when the window opens.
Outcome makeFirstLoadRecord(FileSystem& files, const LoadPlaces& places);

// Whether undo areas that changes dropped wait to be removed; and their removal, until `until`,
// true when some are left. Run while nothing else does: by the window when idle, by the command
// line in a process of its own.
bool droppedUndoAreasLeft(FileSystem& files, const LoadPlaces& places);
bool removeDroppedUndoAreas(FileSystem& files, const LoadPlaces& places, const QDeadlineTimer& until);

// The change that Undo would undo now; none when there is none that this program made.
std::optional<std::string> changeToUndo(FileSystem& files, const LoadPlaces& places);

// Whether an original eaw.exe that this program kept is there to be put back.
bool originalExeKept(FileSystem& files, const LoadPlaces& places);

// Puts back the eaw.exe kept before the first patch; done when it was put back.
Outcome restoreKeptExe(FileSystem& files, const LoadPlaces& places);
