#pragma once

#include "core/base/Problem.h"

#include <exception>

// What an operation a player asked for did: whether it ran to its end, and what the player is to
// be told. Every operation of the core returns one, or a type made from it with what the window
// shows besides; below the operations, the core throws or returns facts instead.
struct Outcome {
    // The operation ran to its end; some parts may have been passed over, which the reports say.
    bool done = false;
    Reports reports = {};
    // The change set the undo area of the change before aside, to be removed while nothing runs.
    bool droppedArea = false;

    // Done, and nothing told but notes.
    bool succeeded() const;
};

// What stopped an operation that did not deal with it: a file it could not use, or what the
// system threw (no memory left, say).
Report unfinished(const FileError& error);
Report unfinished(const std::exception& error);
