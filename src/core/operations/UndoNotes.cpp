/*
 * Builds the notes a player is told when a change or an undo starts. startNotes asks the recorder
 * for foreign undo areas it set aside and for a change cut short that it undid, and adds a note
 * only for each one present, so an ordinary start gives an empty list.
 */
#include "core/operations/UndoNotes.h"

Report foreignAreasNote(const Problems& setAside)
{
    return {"An undo record that cannot be trusted was found in the game folder (a download may have brought it, "
            "another player's copy of the program or another game folder made it, or it is older than the last "
            "change). It was set aside, untouched, and nothing was undone from it; the status line's menu (or "
            "velk-manager --adopt NAME) shows what it would undo, to take it back or discard it.",
            setAside, true};
}

Reports startNotes(const UndoRecorder& recorder)
{
    Reports notes;
    if (!recorder.foreignAreasSetAside().empty())
        notes.push_back(foreignAreasNote(recorder.foreignAreasSetAside()));
    if (const std::optional<std::string>& putRight = recorder.changePutRight())
        notes.push_back({"The " + *putRight + " had been cut short (the program was stopped in the middle of it); it "
                                              "was undone first, so the game folder is as it was before it.",
                         {}, true});
    return notes;
}
