#pragma once

#include "core/files/FileSystem.h"
#include "core/base/Outcome.h"
#include "core/undo/UndoRules.h"

#include <optional>
#include <string>

// The change the undo area can undo ("load of 3Default.txt"); none when there is nothing to undo.
std::optional<std::string> undoableChange(FileSystem& files, const UndoRules& rules);

// Done once the folder is back as it was before the last change. The undo words its own refusals:
// the roll-back of a change cut short, run by the recorder, throws the same words as its reasons.
struct UndoOutcome : Outcome {
    // The foreign undo areas set aside before the undo began, each with why.
    Problems foreignAreasSetAside = {};
};

// Puts the game folder back as it was before the last change: files it added are removed, files
// it moved aside return, renamed folders get their names back. Steps already done are skipped, so
// an undo that could not be completed can be run again; until it completes, the rest of the area
// is kept and the report says what is left.
UndoOutcome undoLastChange(FileSystem& files, const UndoRules& rules);

// Puts right a change or an undo cut short (a crash, a kill) by undoing it, as a database rolls
// back an interrupted transaction, for one that holds the game folder's lock already; the change
// put right ("load of 3Default.txt"), none when nothing was cut short. Throws FileError when it
// cannot be undone whole: nothing else may change the folder then, as a new change would take
// away the way back.
std::optional<std::string> rollBackCutShortChange(FileSystem& files, const UndoRules& rules);
