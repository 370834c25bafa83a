/*
 * Carries out the player's changes to the game folder other than loads, most of them as steps run
 * through recordChange under a name. recordedSteps is the common form: the steps return reports,
 * and the change counts as done only when there are none. undoChange, putRightCutShortChange and
 * makeFirstLoadRecord work outside recordChange. setOnlineSwitches and switchMusic read their
 * settings before recording begins.
 */
#include "core/operations/FolderChanges.h"

#include "core/aircraft/AiSlots.h"
#include "core/operations/AiSlotWrites.h"
#include "core/aircraft/SlotRecord.h"
#include "core/music/MusicSets.h"
#include "core/operations/RecordedChange.h"
#include "core/files/ChangeLock.h"
#include "core/files/Locate.h"
#include "core/loading/LoadRecord.h"
#include "core/undo/CutShortChange.h"
#include "core/undo/DroppedAreas.h"
#include "core/undo/OriginalExe.h"
#include "core/operations/GameUndoRules.h"
#include "core/undo/UndoLastChange.h"
#include "core/operations/UndoNotes.h"

namespace fs = std::filesystem;

namespace {

// A change that is done when it reports nothing.
Outcome recordedSteps(FileSystem& files, const LoadPlaces& places, const std::string& name,
                      const std::function<Reports(FileSystem&)>& steps)
{
    Outcome outcome;
    recordChange(files, places, name, outcome, [&](FileSystem& changing) {
        // The steps' reports are assigned to the outcome, so any report at all, even a refusal
        // before a write, leaves done false.
        outcome.reports = steps(changing);
        outcome.done = outcome.reports.empty();
    });
    return outcome;
}

// The name VK.ini gives the set asked for; as asked when it names no such set or cannot be read,
// and the switch then tells why.
std::string musicSetAsNamedInVkIni(FileSystem& files, const fs::path& settingsFile, const std::string& asked)
{
    // If readMusicSettings returns none, or throws, or the set has no name there, the function
    // falls back to the name as asked.
    try {
        if (const std::optional<MusicSettings> settings = readMusicSettings(files, settingsFile))
            return musicSetNamed(settings->names, asked).value_or(asked);
    } catch (const FileError&) {
    }
    return asked;
}

// The player's words for a switch that did not end as asked.
std::string musicSwitchSummary(MusicSwitch::Ending ending, const std::string& active, const std::string& chosen)
{
    // For example, chosen "B" with active "A" and Ending Undone gives: "The music set "B" could
    // not be made active; the folder "Music" was given back its name, so "A" is still active." Any
    // ending other than the two named ones takes the default, which says nothing was renamed.
    const std::string failed = "The music set \"" + chosen + "\" could not be made active";
    switch (ending) {
    case MusicSwitch::Ending::Undone:
        return failed + "; the folder \"Music\" was given back its name, so \"" + active + "\" is still active.";
    case MusicSwitch::Ending::LeftWithoutMusic:
        return failed + ", and the folder \"Music\" could not be given back its name: the set \"" + active
            + "\" now lies in the folder \"" + active + "\" and no folder is named \"Music\".";
    default:
        return failed + "; nothing was renamed.";
    }
}

// The window's grid MISN: the slot record's template with the four slots chosen.
MisnGrid gridOf(const AiSlots& slots)
{
    // Each slot's aircraft number goes as decimal text into the cell that slotCells gives for that
    // slot; aircraft 3 writes "3".
    MisnGrid grid;
    setSlotTemplate(grid);
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        grid.setCell(slotCells[slot].row, slotCells[slot].column, std::to_string(slots[slot]));
    return grid;
}

} // namespace

// The text is read from the same grid that writeChosenAiSlots writes, so the text and the mission
// files agree.
std::string aiCombinationText(const AiSlots& slots)
{
    return aiCombinationOf(gridOf(slots));
}

Outcome writeChosenAiSlots(FileSystem& files, const LoadPlaces& places, const AiSlots& slots)
{
    // The grid is built before the change begins, so the recorded steps only write.
    const MisnGrid grid = gridOf(slots);
    return recordedSteps(files, places, "AI selection",
                         [&](FileSystem& changing) { return missionFilesWritten(changing, places.gameFolder, grid); });
}

Outcome applyReceivedAiCombination(FileSystem& files, const LoadPlaces& places, std::string_view combination)
{
    // The check runs inside the change, against the files as changing sees them. A refusal returns
    // its one report and leaves done false.
    return recordedSteps(files, places, "AI combination " + std::string(combination), [&](FileSystem& changing) {
        if (std::optional<Report> refused = refusedAiCombination(changing, places.gameFolder, combination))
            return Reports{std::move(*refused)};
        MisnGrid grid;
        // This is reached only after the check has accepted the combination, and it starts from an
        // empty grid.
        setAiCombination(grid, combination);
        return missionFilesWritten(changing, places.gameFolder, grid);
    });
}

Outcome setOnlineSwitches(FileSystem& files, const LoadPlaces& places, const OnlineSwitches& switches,
                          MissingSwitchKeys told)
{
    // eaw.ini is read before recordChange is called, so a file that cannot be read ends the call
    // without recording a change.
    fs::path file;
    EawIni ini;
    try {
        file = locate(files, places.gameFolder, "eaw.ini");
        ini = readEawIni(files, file);
    } catch (const FileError& error) {
        return {.reports = {{"eaw.ini could not be read, so no switch was set.", {error.problem()}}}};
    }
    Outcome outcome;
    SwitchSave save;
    recordChange(files, places, "eaw.ini save", outcome, [&](FileSystem& changing) {
        try {
            save = saveOnlineSwitches(changing, file, ini, switches);
            outcome.done = true;
        } catch (const FileError& error) {
            outcome.reports.push_back(
                {"The online settings could not be saved; eaw.ini is left as it was.", {error.problem()}});
        }
    });
    // Missing keys are told only when the save succeeded and some switch went unset.
    if (!outcome.done || save.unswitched.empty())
        return outcome;
    // With EachAsked, every missing key asked for is told. Otherwise a report comes only when both
    // StartOnGround= and NoAI= are missing: a file missing only NoAI= saves without a report.
    if (told == MissingSwitchKeys::EachAsked)
        outcome.reports.push_back({"eaw.ini was saved, but not every switch was set.", save.unswitched});
    else if (!save.found.startOnGround && !save.found.noAi)
        outcome.reports.push_back({"eaw.ini holds neither \"StartOnGround=\" nor \"NoAI=\", so nothing was switched; the "
                                   "file was saved unchanged otherwise.",
                                   save.unswitched});
    return outcome;
}

Outcome switchMusic(FileSystem& files, const LoadPlaces& places, const std::string& chosen)
{
    // VK.ini is located in the store, not in the game folder.
    const fs::path settingsFile = locate(files, places.store, "VK.ini");
    const std::string set = musicSetAsNamedInVkIni(files, settingsFile, chosen);
    Outcome outcome;
    recordChange(files, places, "music switch to " + set, outcome, [&](FileSystem& changing) {
        const MusicSwitch result = chooseMusicSet(changing, places.gameFolder, settingsFile, set);
        // Every ending other than Switched leaves done false and adds one report carrying
        // chooseMusicSet's problems.
        outcome.done = result.ending == MusicSwitch::Ending::Switched;
        if (!outcome.done)
            outcome.reports.push_back({musicSwitchSummary(result.ending, result.active, set), result.problems});
    });
    return outcome;
}

Outcome undoChange(FileSystem& files, const LoadPlaces& places)
{
    Outcome outcome;
    try {
        // The undo itself is not recorded as a change.
        const UndoOutcome undone = undoLastChange(files, gameUndoRules(files, places));
        // Only the Outcome part of the UndoOutcome is copied.
        outcome = undone;
        if (!undone.foreignAreasSetAside.empty())
            outcome.reports.insert(outcome.reports.begin(), foreignAreasNote(undone.foreignAreasSetAside));
    } catch (const FileError& error) {
        outcome.reports.push_back(unfinished(error));
    }
    // droppedArea is set on every path, failure included.
    outcome.droppedArea = true;
    return outcome;
}

Outcome putRightCutShortChange(FileSystem& files, const LoadPlaces& places)
{
    // done starts true and turns false only when a FileError is thrown. startNotes gives the note
    // about a change put right, if there was one.
    Outcome outcome{.done = true};
    try {
        // A recorder that changes nothing puts right what was cut short, and nothing more.
        const UndoRecorder recorder(files, gameUndoRules(files, places), "start");
        outcome.reports = startNotes(recorder);
    } catch (const FileError& error) {
        outcome.done = false;
        outcome.reports.push_back(unfinished(error));
    }
    return outcome;
}

// changeToUndo and originalExeKept use readingUndoRules rather than gameUndoRules.
std::optional<std::string> changeToUndo(FileSystem& files, const LoadPlaces& places)
{
    return undoableChange(files, readingUndoRules(files, places));
}

bool originalExeKept(FileSystem& files, const LoadPlaces& places)
{
    return hasKeptOriginalExe(files, places, readingUndoRules(files, places).seal);
}

Outcome restoreKeptExe(FileSystem& files, const LoadPlaces& places)
{
    return recordedSteps(files, places, "restore of the original eaw.exe", [&](FileSystem& changing) -> Reports {
        const Seal seal = readingUndoRules(files, places).seal;
        const fs::path kept = keptOriginalExe(changing, places.store);
        // With no kept copy, the report says why the original is unknown when whyOriginalUnknown
        // finds a reason, and otherwise that eaw.exe was never changed.
        if (!changing.kindOf(kept)) {
            if (const std::optional<UnknownOriginal> unknown = whyOriginalUnknown(changing, places, seal))
                return {{"The original eaw.exe is not known, so nothing was put back.", {unknown->problem()}}};
            return {{"There is no original eaw.exe to put back: the program has not changed eaw.exe yet.", {}}};
        }
        std::string bytes;
        try {
            // A copy that cannot be read, or whose seal does not match, stops the restore before
            // eaw.exe is touched.
            bytes = sealedOriginalExe(changing, kept, seal);
        } catch (const FileError& unsealed) {
            return {{"The original eaw.exe was not put back: the kept copy could not be read, or it does not carry "
                     "the seal this program gave it when it kept it, so it may be damaged or not kept by this "
                     "program at all. eaw.exe was left as it is.",
                     {unsealed.problem()}}};
        }
        try {
            // Written over eaw.exe, which keeps its permissions (an executable bit, say).
            changing.writeFile(locate(changing, places.gameFolder, "eaw.exe"), bytes);
        } catch (const FileError& failed) {
            return {{"The original eaw.exe could not be put back; eaw.exe is left as it was.", {failed.problem()}}};
        }
        return {};
    });
}

Outcome makeFirstLoadRecord(FileSystem& files, const LoadPlaces& places)
{
    // The record is found in any letter case without listing its folder of thousands of scripts.
    // Something else under its name (a FIFO, a link) is told when it is read, never replaced.
    const auto missing = [&] {
        // The record is missing only in a game folder whose store has an Autoscripts folder,
        // resolved through links, and no record under any letter case.
        return isGameFolder(files, places.gameFolder) && !isThere(files, loadRecordPath(files, places.store))
            && files.targetKindOf(locate(files, places.store, "Autoscripts")) == FolderEntry::Kind::Folder;
    };
    const char* const unmade = "The record of the last load could not be made.";
    try {
        // The first check avoids taking the lock when nothing is to be made.
        if (!missing())
            return {.done = true};
        const ChangeLock lock = files.lockChanges(places.gameFolder);
        // A lock held elsewhere is told as a refusal, and nothing is written.
        if (!lock.acquired())
            return {.reports = {{unmade, {lockRefusal(lock, places.gameFolder, "Changing")}}}};
        // The check is repeated under the lock, so a record made in the meantime is not written
        // over.
        if (missing())
            writeLoadRecord(files, loadRecordPath(files, places.store), {});
    } catch (const FileError& error) {
        return {.reports = {{unmade, {error.problem()}}}};
    }
    return {.done = true};
}

Outcome makeScenarioStore(FileSystem& files, const LoadPlaces& places)
{
    Outcome outcome;
    recordChange(files, places, "making of the scenario store", outcome, [&](FileSystem& changing) {
        // Made only where nothing is: a store in any letter case is the game's already.
        const fs::path scripts = locate(changing, places.store, "Autoscripts");
        // Finding the store or Autoscripts in any form ends the steps by throwing, before any
        // folder is made.
        if (changing.kindOf(places.store) || changing.kindOf(scripts))
            throw FileError({places.store, "Making the scenario store", "something of that name is there already"});
        // The store comes first, then Autoscripts inside it, then the empty load record inside
        // that; each needs the one before.
        changing.makeFolder(places.store);
        changing.makeFolder(scripts);
        writeLoadRecord(changing, loadRecordPath(changing, places.store), {});
        outcome.done = true;
    });
    return outcome;
}

bool droppedUndoAreasLeft(FileSystem& files, const LoadPlaces& places)
{
    return hasDroppedAreas(files, places.gameFolder);
}

bool removeDroppedUndoAreas(FileSystem& files, const LoadPlaces& places, const QDeadlineTimer& until)
{
    return removeDroppedAreas(files, places.gameFolder, until);
}
