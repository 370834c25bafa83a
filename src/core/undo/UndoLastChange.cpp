#include "core/undo/UndoLastChange.h"

#include "core/undo/CutShortChange.h"
#include "core/undo/RecordTrust.h"
#include "core/undo/UndoAreas.h"
#include "core/undo/UndoManifest.h"
#include "core/files/ChangeLock.h"
#include "core/base/GamePath.h"

#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

// One undo of the last change. Its steps are each tried whatever became of the others, and
// those that fail are left for the next undo.
class Undo {
public:
    Undo(FileSystem& files, const UndoRules& rules)
        : files_(files), rules_(rules), gameFolder_(rules.gameFolder), area_(areaOf(rules.gameFolder))
    {
    }

    // Settles a change cut short, reads the area's record and marks the area as being undone;
    // what stops the undo, if anything does.
    std::optional<Report> prepare();
    void takeStepsBack();
    // Tells what is left; or, the folder put back whole, gives the area up.
    Outcome conclude();
    const std::string& operationName() const { return manifest_.operation; }

private:
    // Runs one step; false when it failed, with its problem left.
    bool step(const std::function<void()>& run);
    // Runs one step that puts something back.
    void putBack(const std::function<void()>& run);
    void renameFoldersBack();
    // The names of the game folder's files that the area kept; each is put back.
    std::set<std::string> returnKeptFiles();
    void removeAddedFiles(const std::set<std::string>& returned);
    // Removes the folders the change made, the deepest first, where nothing else lies in them now.
    void removeMadeFolders();

    FileSystem& files_;
    const UndoRules& rules_;
    const fs::path& gameFolder_;
    const fs::path area_;
    Manifest manifest_;
    Problems left_;
    // Whether anything was put back: a change cut short after noting its first step, but before
    // taking it, left nothing to put back.
    bool restored_ = false;
};

std::optional<Report> Undo::prepare()
{
    try {
        settleCutShortChange(files_, rules_);
    } catch (const FileError& error) {
        return Report{"The last change cannot be undone: its undo area could not be put back in place.",
                      {error.problem()}};
    }
    if (!files_.kindOf(manifestOf(area_)))
        return Report{"There is nothing to undo.", {}};
    try {
        manifest_ = trustedRecord(files_, rules_, area_).manifest;
    } catch (const FileError& error) {
        return Report{"The last change cannot be undone: its record could not be read.", {error.problem()}};
    }
    // What a change or an undo that died mid-write left half written goes too.
    if (files_.kindOf(runningMarkOf(area_)))
        removeStrayTemporaries(files_, gameFolder_, rules_.temporaryFolders);
    try {
        if (!manifest_.undoing)
            files_.appendToFile(manifestOf(area_), ManifestLines(rules_.seal, manifest_.lastSeal).sealed(undoingLine()));
        files_.appendToFile(runningMarkOf(area_), "");
    } catch (const FileError& error) {
        return Report{"The last change cannot be undone: its record could not be written.", {error.problem()}};
    }
    return std::nullopt;
}

bool Undo::step(const std::function<void()>& run)
{
    try {
        run();
        return true;
    } catch (const FileError& error) {
        left_.push_back(error.problem());
        return false;
    }
}

void Undo::putBack(const std::function<void()>& run)
{
    restored_ = step(run) || restored_;
}

void Undo::takeStepsBack()
{
    renameFoldersBack();
    removeAddedFiles(returnKeptFiles());
    removeMadeFolders();
}

void Undo::removeMadeFolders()
{
    for (auto made = manifest_.made.rbegin(); made != manifest_.made.rend(); ++made) {
        const fs::path folder = gameFolder_ / pathFromUtf8(*made);
        // What the player put in it since, or a folder gone already, stays as it is.
        bool empty = false;
        if (files_.kindOf(folder) == FolderEntry::Kind::Folder)
            step([&] { empty = files_.list(folder).empty(); });
        if (empty)
            putBack([&] { files_.removeFolder(folder); });
    }
}

void Undo::renameFoldersBack()
{
    for (auto renamed = manifest_.renamed.rbegin(); renamed != manifest_.renamed.rend(); ++renamed) {
        const fs::path from = gameFolder_ / pathFromUtf8(renamed->first);
        const fs::path to = gameFolder_ / pathFromUtf8(renamed->second);
        // A folder back under its name already was put back by an undo cut short.
        if (files_.kindOf(from))
            continue;
        if (files_.kindOf(to))
            putBack([&] { files_.renameFolder(to, from); });
        else
            left_.push_back({to, "Renaming the folder back to " + renamed->first, "the folder is gone"});
    }
}

std::set<std::string> Undo::returnKeptFiles()
{
    const fs::path kept = keptFolder(area_);
    std::vector<FolderEntry> entries;
    step([&] { entries = files_.list(kept); });
    std::set<std::string> returned;
    for (const FolderEntry& entry : entries) {
        // Half a copy that a crash cut short; the area goes with it.
        if (RealFileSystem::isTemporaryName(entry.name))
            continue;
        const auto noted = manifest_.keptAs.find(entry.name);
        if (noted == manifest_.keptAs.end())
            continue;
        const std::string& name = noted->second;
        returned.insert(name);
        putBack([&] { files_.moveFile(kept / pathFromUtf8(entry.name), gameFolder_ / pathFromUtf8(name)); });
    }
    return returned;
}

void Undo::removeAddedFiles(const std::set<std::string>& returned)
{
    // Moved into the area rather than deleted: freeing a file's blocks is what a removal waits
    // for, and the area's files are removed after the player has the folder back. Where the area
    // cannot take them (a full disk cannot grow a folder) they are deleted at once.
    const fs::path removed = removedFolder(area_);
    bool movable = true;
    try {
        if (!files_.kindOf(removed))
            files_.makeFolder(removed);
    } catch (const FileError&) {
        movable = false;
    }
    for (std::size_t index = 0; index < manifest_.added.size(); ++index) {
        const std::string& name = manifest_.added[index];
        const fs::path file = gameFolder_ / pathFromUtf8(name);
        if (returned.contains(name) || !files_.kindOf(file))
            continue;
        putBack([&] {
            try {
                if (movable) {
                    files_.moveFile(file, removed / std::to_string(index));
                    return;
                }
            } catch (const FileError&) {
                movable = false;
            }
            files_.removeFile(file);
        });
    }
}

Outcome Undo::conclude()
{
    if (!left_.empty()) {
        // Ended, though not whole: what is left is told, and a change may follow.
        step([&] { files_.removeFile(runningMarkOf(area_)); });
        return {false, {{"The " + manifest_.operation
                             + " could not be undone completely; these steps are left, and Undo can try them again.",
                         left_}}};
    }
    try {
        if (!restored_ && !manifest_.undoing) {
            // The folder is as it was before the change: the change before it is the last again.
            putPreviousBack(files_, gameFolder_);
            return {true, {}};
        }
        // Undone, its record's number is used up: put back from a backup, it is not undone again.
        rules_.keys.setUndoableRecord(files_, rules_.folder, manifest_.number + 1);
        // The change before it cannot be undone any more. Dropped first: while this area stays,
        // it is the last change, never the one before.
        if (files_.kindOf(previousAreaOf(gameFolder_)))
            drop(files_, previousAreaOf(gameFolder_));
        drop(files_, area_);
    } catch (const FileError& error) {
        return {true, {{"The " + manifest_.operation + " was undone, but its undo area could not be cleared.",
                        {error.problem()}}}};
    }
    return {true, {}};
}

} // namespace

std::optional<std::string> undoableChange(FileSystem& files, const UndoRules& rules)
{
    const fs::path area = previousIsLast(files, rules) ? previousAreaOf(rules.gameFolder) : areaOf(rules.gameFolder);
    if (!files.kindOf(manifestOf(area)))
        return std::nullopt;
    try {
        const TrustedRecord record = trustedRecord(files, rules, area);
        // The area set aside waits for its change to end: that change is the last one.
        if (area != areaOf(rules.gameFolder) && record.standing != RecordStanding::Last)
            return std::nullopt;
        return record.manifest.operation;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<std::string> rollBackCutShortChange(FileSystem& files, const UndoRules& rules)
{
    if (!wasCutShort(files, rules))
        return std::nullopt;
    Undo undo(files, rules);
    if (std::optional<Report> refused = undo.prepare())
        throw FileError(Problem{areaOf(rules.gameFolder), "Putting right a change cut short", refused->summary});
    undo.takeStepsBack();
    const std::string operation = undo.operationName();
    const Outcome outcome = undo.conclude();
    if (!outcome.done)
        throw FileError(Problem{areaOf(rules.gameFolder), "Putting right a change cut short",
                                "the " + operation + " was cut short, and putting it right could not be finished; "
                                    "run Undo to try again"});
    return operation;
}

UndoOutcome undoLastChange(FileSystem& files, const UndoRules& rules)
{
    const FileSystem::FencePass pass(files);
    const ChangeLock lock = files.lockChanges(rules.gameFolder);
    if (!lock.acquired())
        return {false, {{"The last change cannot be undone now.", {lockRefusal(lock, rules.gameFolder, "Undoing")}}}};
    Problems foreign;
    try {
        settleCutShortChange(files, rules);
        foreign = setForeignAreasAside(files, rules);
        settleEndedRecord(files, rules);
    } catch (const FileError& error) {
        return {false, {{"The last change cannot be undone: an undo record this program did not make is in the way "
                         "and could not be set aside.",
                         {error.problem()}}}};
    }
    Undo undo(files, rules);
    if (std::optional<Report> refused = undo.prepare())
        return {{false, {std::move(*refused)}}, foreign};
    undo.takeStepsBack();
    return {undo.conclude(), std::move(foreign)};
}
