#pragma once

#include "core/files/FileSystem.h"
#include "core/undo/UndoManifest.h"
#include "core/undo/UndoRules.h"

// Whether an undo area's record may be acted on: this player's copy sealed it, in this game
// folder, as the folder's newest record, and the files it kept are the files it kept.

enum class RecordStanding {
    // Whole, and the folder's record that may be undone.
    Last,
    // Not whole and counted, and its running mark says why: its change was cut short (if only
    // before it was counted), and is rolled back.
    CutShort,
};

struct TrustedRecord {
    Manifest manifest;
    RecordStanding standing;
};

// Throws FileError saying why when the area's record is not to be acted on (another player's,
// another folder's, an earlier one, one cut short that its running mark does not explain, a kept
// file that is not the one kept), and when it cannot be read.
TrustedRecord trustedRecord(FileSystem& files, const UndoRules& rules, const std::filesystem::path& area);

// Throws FileError when the area's record is not this player's for this game folder, whatever
// its place in the folder's sequence: an area that a change set aside and that waits to be dropped.
Manifest ownRecord(FileSystem& files, const UndoRules& rules, const std::filesystem::path& area);
