#pragma once

#include "core/base/Problem.h"
#include "core/undo/UndoRecorder.h"

// What the start of a change or of an undo did besides, as the player is told it: notes that take
// nothing from the operation.

// Foreign undo areas set aside, each with why.
Report foreignAreasNote(const Problems& setAside);

// The notes of a recorder's start: foreign undo areas set aside, a change cut short undone.
Reports startNotes(const UndoRecorder& recorder);
