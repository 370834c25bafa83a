/*
 * Finds what was set aside, each item with the bytes below it: first the undo areas in the game
 * folder, then the kept copies of eaw.exe in the store. It can also preview, adopt or discard one
 * item by name. Every lookup by name lists everything again through setAsideRecords and takes the
 * first record of that name, so an undo area wins over a kept copy with the same name. Adopting
 * and discarding run under the game folder's change lock; listing and previewing take no lock.
 */
#include "core/operations/SetAsideRecords.h"

#include "core/operations/GameUndoRules.h"
#include "core/files/ChangeLock.h"
#include "core/base/Utf8Path.h"
#include "core/undo/AdoptedArea.h"
#include "core/undo/CutShortChange.h"
#include "core/undo/DroppedAreas.h"
#include "core/undo/OriginalExe.h"
#include "core/undo/UndoAreas.h"
#include "core/undo/UndoManifest.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <functional>

namespace fs = std::filesystem;

namespace {

// At most this many names are written out per line, and any beyond are only counted: 7 names give
// "7 what: a, b, c, d, e and 2 more".
constexpr std::size_t namesShown = 5;

// Sums file sizes recursively. Links are neither followed nor counted, and a file whose identity
// cannot be read adds nothing.
std::uint64_t bytesBelow(FileSystem& files, const fs::path& folder)
{
    std::uint64_t bytes = 0;
    for (const FolderEntry& entry : files.list(folder)) {
        const fs::path path = folder / pathFromUtf8(entry.name);
        if (entry.link)
            continue;
        if (entry.kind == FolderEntry::Kind::Folder)
            bytes += bytesBelow(files, path);
        else if (const std::optional<FileIdentity> identity = files.identityOf(path))
            bytes += identity->size;
    }
    return bytes;
}

// "3 files it added: a, b, c"; nothing for none.
std::optional<std::string> namesLine(const std::string& what, const std::vector<std::string>& names)
{
    if (names.empty())
        return std::nullopt;
    std::string line = std::to_string(names.size()) + " " + what + ": ";
    for (std::size_t index = 0; index < std::min(names.size(), namesShown); ++index)
        line += (index == 0 ? "" : ", ") + names[index];
    if (names.size() > namesShown)
        line += " and " + std::to_string(names.size() - namesShown) + " more";
    return line;
}

std::vector<std::string> areaPreview(FileSystem& files, const fs::path& area)
{
    const Manifest manifest = readManifestOnThePlayersWord(files, area);
    std::vector<std::string> kept;
    // Only the names the files would be put back under are shown, not the names they were kept as.
    for (const auto& [keptAs, name] : manifest.keptAs)
        kept.push_back(name);
    std::vector<std::string> renamed;
    // Shown as the undo would do it, from the current name back to the first: a folder renamed
    // from A to B reads "B back to A".
    for (const auto& [from, to] : manifest.renamed)
        renamed.push_back(to + " back to " + from);
    std::vector<std::string> lines{"an undo record of the " + manifest.operation + "; its undo would"};
    // After the heading line, one indented line is added for each group that is not empty; a
    // change that added no files shows no line for added files.
    for (const auto& line : {namesLine("files removed that the change added", manifest.added),
                             namesLine("files put back that the change removed or replaced", kept),
                             namesLine("folders renamed", renamed),
                             namesLine("folders removed that the change made", manifest.made)}) {
        if (line)
            lines.push_back("  " + *line);
    }
    return lines;
}

std::vector<std::string> originalPreview(FileSystem& files, const fs::path& aside)
{
    // The whole copy is read into memory. fromRawData does not copy, so `bytes` must outlive the
    // hash call, which it does.
    const std::string bytes = files.readFile(aside / "eaw.exe");
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())),
                                                     QCryptographicHash::Sha256);
    return {"a kept copy of eaw.exe: " + std::to_string(bytes.size()) + " bytes, SHA-256 " + hash.toHex().toStdString()};
}

std::optional<SetAsideRecord> recordNamed(FileSystem& files, const LoadPlaces& places, const std::string& name)
{
    const SetAsideList list = setAsideRecords(files, places);
    const auto found = std::ranges::find(list.records, name, &SetAsideRecord::name);
    if (found == list.records.end())
        return std::nullopt;
    return *found;
}

// Undo areas lie in the game folder and kept copies in the store; both are found under the
// record's name.
fs::path pathOf(const LoadPlaces& places, const SetAsideRecord& record)
{
    return (record.undoArea ? places.gameFolder : places.store) / pathFromUtf8(record.name);
}

Report notSetAside(const std::string& name)
{
    return {"Nothing was set aside under the name \"" + name + "\"; velk-manager --status lists what was.", {}};
}

// Runs `change` on the record named, holding the game folder's lock.
Outcome onRecord(FileSystem& files, const LoadPlaces& places, const std::string& name,
                 const std::function<void(const SetAsideRecord&)>& change)
{
    // The lock is taken before the lookup; when it cannot be taken, the refusal says why and
    // nothing is looked up.
    const ChangeLock lock = files.lockChanges(places.gameFolder);
    if (!lock.acquired())
        return {.reports = {{"Nothing was changed.", {lockRefusal(lock, places.gameFolder, "Changing")}}}};
    // The lookup and the change share one try, so a FileError from either becomes an unfinished
    // report; done is set only when the change returns.
    try {
        const std::optional<SetAsideRecord> record = recordNamed(files, places, name);
        if (!record)
            return {.reports = {notSetAside(name)}};
        change(*record);
    } catch (const FileError& error) {
        return {.reports = {unfinished(error)}};
    }
    return {.done = true};
}

} // namespace

SetAsideList setAsideRecords(FileSystem& files, const LoadPlaces& places)
{
    SetAsideList list;
    // A FileError stops the listing; the records found before it stay in the list, done stays
    // unset, and a report says so.
    try {
        for (const std::string& name : setAsideAreas(files, places.gameFolder))
            list.records.push_back({name, true, bytesBelow(files, places.gameFolder / pathFromUtf8(name))});
        for (const std::string& name : setAsideOriginals(files, places))
            list.records.push_back({name, false, bytesBelow(files, places.store / pathFromUtf8(name))});
        list.done = true;
    } catch (const FileError& error) {
        list.reports.push_back({"What was set aside could not be read in full.", {error.problem()}});
    }
    return list;
}

AdoptionPreview adoptionPreview(FileSystem& files, const LoadPlaces& places, const std::string& name)
{
    AdoptionPreview preview;
    try {
        const std::optional<SetAsideRecord> record = recordNamed(files, places, name);
        if (!record) {
            preview.reports.push_back(notSetAside(name));
            return preview;
        }
        // The record's kind picks the preview: the manifest of an undo area, or the size and hash
        // of a kept copy.
        preview.lines = record->undoArea ? areaPreview(files, pathOf(places, *record))
                                         : originalPreview(files, pathOf(places, *record));
        preview.done = true;
    } catch (const FileError& error) {
        preview.reports.push_back(unfinished(error));
    }
    return preview;
}

Outcome adoptSetAside(FileSystem& files, const LoadPlaces& places, const std::string& name)
{
    return onRecord(files, places, name, [&](const SetAsideRecord& record) {
        // The rules are read with the lock held; a kept copy is adopted against their seal.
        const UndoRules rules = gameUndoRules(files, places);
        if (record.undoArea)
            adoptArea(files, rules, record.name);
        else
            adoptOriginal(files, places, rules.seal, record.name);
    });
}

Outcome discardSetAside(FileSystem& files, const LoadPlaces& places, const std::string& name)
{
    Outcome outcome = onRecord(files, places, name, [&](const SetAsideRecord& record) {
        if (record.undoArea)
            drop(files, pathOf(places, record));
        else
            removeWhole(files, pathOf(places, record));
    });
    // Set for either kind once the discard has finished, and left unset on any refusal or failure.
    outcome.droppedArea = outcome.done;
    return outcome;
}
