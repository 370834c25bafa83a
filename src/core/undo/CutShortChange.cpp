#include "core/undo/CutShortChange.h"

#include "core/undo/RecordTrust.h"
#include "core/undo/UndoAreas.h"
#include "core/undo/UndoManifest.h"
#include "core/base/GamePath.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Whether a file the area kept differs from what the game folder holds under its name now: a
// change that failed, or was cut short, after keeping the file changed nothing of it.
bool keptFileChanged(FileSystem& files, const fs::path& area, const Manifest& manifest, const FolderEntry& kept)
{
    // Half a kept copy that a crash cut short keeps nothing, nor does a file never noted.
    const auto noted = manifest.keptAs.find(kept.name);
    if (RealFileSystem::isTemporaryName(kept.name) || noted == manifest.keptAs.end())
        return false;
    const fs::path original = area.parent_path() / pathFromUtf8(noted->second);
    return files.kindOf(original) != FolderEntry::Kind::File
        || files.readFile(keptFolder(area) / pathFromUtf8(kept.name)) != files.readFile(original);
}

// Whether an area records the last change: one counted, whatever it left to see, one being
// undone, or one that left a trace. An area whose record cannot be read, or is not this folder's,
// is taken to record a change, so that it is never given up unread.
bool recordsAChange(FileSystem& files, const fs::path& area, const UndoRules& rules)
{
    if (!files.kindOf(manifestOf(area)))
        return false;
    try {
        const Manifest manifest = ownRecord(files, rules, area);
        return (manifest.ended && manifest.number == rules.keys.undoableRecord(files, rules.folder))
            || manifest.undoing || leftATrace(files, area, manifest);
    } catch (const FileError&) {
        return true;
    }
}

void removeTemporariesIn(FileSystem& files, const fs::path& folder)
{
    std::vector<FolderEntry> entries;
    try {
        entries = files.list(folder);
    } catch (const FileError&) {
        return;
    }
    for (const FolderEntry& entry : entries) {
        if (entry.kind == FolderEntry::Kind::File && RealFileSystem::isTemporaryName(entry.name)) {
            try {
                files.removeFile(folder / pathFromUtf8(entry.name));
            } catch (const FileError&) {
            }
        }
    }
}

} // namespace

bool leftATrace(FileSystem& files, const fs::path& area, const Manifest& manifest)
{
    const fs::path game = area.parent_path();
    const auto there = [&](const std::string& name) { return files.kindOf(game / pathFromUtf8(name)).has_value(); };
    return std::ranges::any_of(manifest.added, there)
        || std::ranges::any_of(manifest.renamed,
                               [&](const auto& renamed) { return there(renamed.second) && !there(renamed.first); })
        || (files.kindOf(keptFolder(area)) && std::ranges::any_of(files.list(keptFolder(area)), [&](const FolderEntry& kept) {
               return keptFileChanged(files, area, manifest, kept);
           }));
}

Problem lockRefusal(const ChangeLock& lock, const fs::path& gameFolder, const char* action)
{
    if (lock.gameRunning())
        return {gameFolder, action, "The game is running: close it first"};
    if (const std::error_code& failure = lock.failure()) {
        const bool unwritable = failure == std::errc::permission_denied || failure == std::errc::operation_not_permitted
            || failure == std::errc::read_only_file_system;
        return {gameFolder / ".velk-lock", "Locking the game folder",
                failure.message()
                    + (unwritable ? "; the game folder cannot be written to, so nothing in it can be changed"
                                  : "; the program needs this name for its lock file, so move what has it away")};
    }
    return {gameFolder, action,
            "another change of this game folder is running, in another window or command; try again when it has ended"};
}

bool previousIsLast(FileSystem& files, const UndoRules& rules)
{
    const fs::path previous = previousAreaOf(rules.gameFolder);
    if (files.kindOf(previous) != FolderEntry::Kind::Folder
        || (files.kindOf(areaOf(rules.gameFolder)) && recordsAChange(files, areaOf(rules.gameFolder), rules)))
        return false;
    try {
        return trustedRecord(files, rules, previous).standing == RecordStanding::Last;
    } catch (const FileError&) {
        // No longer the last change of this folder: it waits to be dropped.
        return false;
    }
}

Problems setForeignAreasAside(FileSystem& files, const UndoRules& rules)
{
    Problems setAside;
    for (const fs::path& area : {areaOf(rules.gameFolder), previousAreaOf(rules.gameFolder)}) {
        if (!files.kindOf(area))
            continue;
        std::string why = "it is not a folder";
        try {
            if (files.kindOf(area) == FolderEntry::Kind::Folder) {
                // The area set aside by the last change waits to be dropped: its place in the
                // sequence is past.
                if (area == areaOf(rules.gameFolder))
                    trustedRecord(files, rules, area);
                else
                    ownRecord(files, rules, area);
                continue;
            }
        } catch (const FileError& error) {
            why = error.problem().reason;
        }
        const fs::path aside = foreignAreaBeside(area);
        renameArea(files, area, aside);
        setAside.push_back({area, "Found in the game folder",
                            why + "; set aside as \"" + utf8Name(aside.filename()) + "\", untouched"});
    }
    return setAside;
}

void settleCutShortChange(FileSystem& files, const UndoRules& rules)
{
    if (!previousIsLast(files, rules))
        return;
    // Cut short before it changed a file, it may have left half a file written.
    if (files.kindOf(runningMarkOf(areaOf(rules.gameFolder))))
        removeStrayTemporaries(files, rules.gameFolder, rules.temporaryFolders);
    putPreviousBack(files, rules.gameFolder);
}

void settleEndedRecord(FileSystem& files, const UndoRules& rules)
{
    const fs::path area = areaOf(rules.gameFolder);
    if (!files.kindOf(runningMarkOf(area)))
        return;
    // The change ended and was counted; the program stopped before it took its mark away.
    const TrustedRecord record = trustedRecord(files, rules, area);
    if (record.standing == RecordStanding::Last && !record.manifest.undoing)
        files.removeFile(runningMarkOf(area));
}

bool wasCutShort(FileSystem& files, const UndoRules& rules)
{
    const fs::path area = areaOf(rules.gameFolder);
    // Cut short before its first change, it left nothing half done.
    if (!files.kindOf(runningMarkOf(area)) || !recordsAChange(files, area, rules))
        return false;
    const TrustedRecord record = trustedRecord(files, rules, area);
    return record.standing == RecordStanding::CutShort || record.manifest.undoing;
}

void removeStrayTemporaries(FileSystem& files, const fs::path& gameFolder, const std::vector<fs::path>& alsoIn)
{
    removeTemporariesIn(files, gameFolder);
    for (const fs::path& folder : alsoIn)
        removeTemporariesIn(files, folder);
}
