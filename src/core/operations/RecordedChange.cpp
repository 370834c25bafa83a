/*
 * Runs a change with an UndoRecorder as its file system, then adds the recording's notes to its
 * outcome. A FileError from opening the recorder or from the change stops it; a recorder that was
 * opened is finished all the same.
 */
#include "core/operations/RecordedChange.h"

#include "core/operations/GameUndoRules.h"
#include "core/operations/UndoNotes.h"

#include <optional>

void recordChange(FileSystem& files, const LoadPlaces& places, const std::string& name, Outcome& outcome,
                  const std::function<void(FileSystem& changing)>& change)
{
    std::optional<UndoRecorder> recorder;
    std::optional<Report> stopped;
    try {
        recorder.emplace(files, gameUndoRules(files, places), name);
        change(*recorder);
    } catch (const FileError& error) {
        stopped = unfinished(error);
    }
    if (recorder) {
        const Reports notes = startNotes(*recorder);
        // The notes are added after the change, since a change may replace the whole outcome; they
        // go before the change's own reports.
        outcome.reports.insert(outcome.reports.begin(), notes.begin(), notes.end());
        try {
            recorder->finish();
        } catch (const FileError& error) {
            outcome.reports.push_back({"The undo record of this change could not be completed.", {error.problem()}});
        }
        outcome.droppedArea = recorder->started();
    }
    if (stopped) {
        outcome.done = false;
        outcome.reports.push_back(*stopped);
    }
}
