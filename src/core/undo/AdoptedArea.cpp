/*
 * Lists the undo areas set aside in the game folder and adopts one. adoptArea reads the area's
 * record, writes it anew with the player's seal under the next record number, and removes its
 * running mark. It then drops the game folder's previous and current undo areas, renames the
 * set-aside area into the current area's place, and only then stores the new number.
 */
#include "core/undo/AdoptedArea.h"

#include "core/undo/UndoAreas.h"

namespace fs = std::filesystem;

namespace {

// The record's lines anew, sealed as this folder's record `number`, with what each kept file is now.
std::string resealed(FileSystem& files, const UndoRules& rules, const fs::path& area, const Manifest& manifest,
                     std::uint64_t number)
{
    // Lines go in a fixed order: header, operation, added, each kept file with its identity,
    // renamed, made, end, and then undoing after end.
    ManifestLines lines(rules.seal);
    std::string text = lines.sealed(manifestHeaderLine(rules.folder, number));
    text += lines.sealed(operationLine(manifest.operation));
    for (const std::string& added : manifest.added)
        text += lines.sealed(addedLine(added));
    for (const auto& [keptAs, name] : manifest.keptAs) {
        text += lines.sealed(keptUnderLine(keptAs, name));
        // A kept file's identity is read from the disk now. A kept file that is missing gets no
        // identity line.
        if (const std::optional<FileIdentity> identity = files.identityOf(keptFolder(area) / keptAs))
            text += lines.sealed(keptIdentityLine(keptAs, *identity));
    }
    for (const auto& [from, to] : manifest.renamed)
        text += lines.sealed(renamedLine(from, to));
    for (const std::string& folder : manifest.made)
        text += lines.sealed(madeLine(folder));
    text += lines.sealed(endLine());
    if (manifest.undoing)
        text += lines.sealed(undoingLine());
    return text;
}

} // namespace

std::vector<std::string> setAsideAreas(FileSystem& files, const fs::path& gameFolder)
{
    std::vector<std::string> names;
    for (const FolderEntry& entry : files.list(gameFolder)) {
        if (isSetAsideAreaName(entry.name))
            names.push_back(entry.name);
    }
    return names;
}

void adoptArea(FileSystem& files, const UndoRules& rules, std::string_view name)
{
    const fs::path aside = rules.gameFolder / std::string(name);
    if (!isSetAsideAreaName(name) || files.kindOf(aside) != FolderEntry::Kind::Folder)
        throw FileError(Problem{aside, "Taking back the undo record", "no undo record was set aside under this name"});
    const Manifest manifest = readManifestOnThePlayersWord(files, aside);
    // The number is one past the last undoable record, which makes this area the newest.
    const std::uint64_t number = rules.keys.undoableRecord(files, rules.folder) + 1;
    // The record is rewritten while the area still sits in its set-aside place.
    files.writeFile(manifestOf(aside), resealed(files, rules, aside, manifest, number));
    if (files.kindOf(runningMarkOf(aside)))
        files.removeFile(runningMarkOf(aside));
    const fs::path area = areaOf(rules.gameFolder);
    // The previous and current areas are dropped, so the changes they kept can no longer be
    // undone.
    if (files.kindOf(previousAreaOf(rules.gameFolder)))
        drop(files, previousAreaOf(rules.gameFolder));
    if (files.kindOf(area))
        drop(files, area);
    renameArea(files, aside, area);
    // The new number is stored last. A failure before this leaves the stored number as it was.
    rules.keys.setUndoableRecord(files, rules.folder, number);
}
