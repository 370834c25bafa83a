#pragma once

#include "core/platform/FileSystem.h"
#include "core/platform/Problem.h"
#include "core/undo/UndoRules.h"

#include <optional>
#include <string>

// The change the undo area can undo ("load of 3Default.txt"); none when there is nothing to undo.
std::optional<std::string> undoableChange(FileSystem& files, const UndoRules& rules);

struct UndoOutcome {
    bool undone = false;
    Reports reports;
};

// Puts the game folder back as it was before the last change: files it added are removed, files
// it moved aside return, renamed folders get their names back. Steps already done are skipped, so
// an undo that could not be completed can be run again; until it completes, the rest of the area
// is kept and the report says what is left.
UndoOutcome undoLastChange(FileSystem& files, const UndoRules& rules);
