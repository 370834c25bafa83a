#pragma once

#include "core/files/ChangeLock.h"
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"
#include "core/undo/UndoManifest.h"
#include "core/undo/UndoRules.h"

#include <vector>

// What a change or an undo meets before it begins: another one holding the game folder, an undo
// area this program did not make, or a change cut short (a crash, a kill) that left the folder
// half changed. A change cut short is rolled
// back by an undo, as a database rolls back an interrupted transaction.

// Whether the change an area records left a trace in the game folder: a file it added that is
// there, a file it kept that is not as it was, a folder renamed whose new name alone is there.
// Notes are written before their steps, so a step that then failed noted what never happened.
bool leftATrace(FileSystem& files, const std::filesystem::path& area, const Manifest& manifest);

// Why a change or an undo cannot begin: the lock file says so.
Problem lockRefusal(const ChangeLock& lock, const std::filesystem::path& gameFolder, const char* action);

// Whether the area set aside by a change is still the last change's: that change was cut short
// (by a crash, say) before it changed anything, or even before it made its own area.
bool previousIsLast(FileSystem& files, const UndoRules& rules);

// Sets the undo area and the one set aside aside under names of their own, never undone, changed
// or removed, when this program did not make them (a download planted them, or another player's
// copy made them); each area set aside, with why, for the player to be told.
Problems setForeignAreasAside(FileSystem& files, const UndoRules& rules);

// Puts the area set aside back in place when it is still the last change's, and removes what a
// change cut short before its first change left half written.
void settleCutShortChange(FileSystem& files, const UndoRules& rules);

// Takes the running mark of a change that ended and was counted away. Throws FileError when it
// cannot be done.
void settleEndedRecord(FileSystem& files, const UndoRules& rules);

// Whether the last change, or its undo, was cut short after its first step, and so left the game
// folder half changed.
bool wasCutShort(FileSystem& files, const UndoRules& rules);

// Removes the temporary files that replacing writes leave beside their targets when the program
// dies mid-write, in the game folder and in `alsoIn`. One that cannot be removed is no harm to
// the game, and stays.
void removeStrayTemporaries(FileSystem& files, const std::filesystem::path& gameFolder,
                            const std::vector<std::filesystem::path>& alsoIn);
