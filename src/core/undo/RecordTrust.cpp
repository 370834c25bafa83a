/*
 * Decides whether an undo record belongs to this player and this game folder, and where it stands.
 * ownRecord reads the sealed manifest and checks the folder identity it names. trustedRecord adds
 * the record's standing against the player's counter, and checks each kept file against the
 * identity the record noted. Each refusal throws FileError naming the manifest.
 */
#include "core/undo/RecordTrust.h"

#include "core/base/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void foreign(const fs::path& area, const std::string& why)
{
    throw FileError(Problem{manifestOf(area), "Reading the undo record", why});
}

RecordStanding standingOf(FileSystem& files, const UndoRules& rules, const fs::path& area, const Manifest& manifest)
{
    const std::uint64_t undoable = rules.keys.undoableRecord(files, rules.folder);
    // With the counter at 5: an ended record numbered 5 is Last, and number 6 with a running mark
    // is CutShort. Number 6 without a mark is not whole. Number 4, or an unended 5, is older, and
    // 7 or above is newer.
    if (manifest.ended && manifest.number == undoable)
        return RecordStanding::Last;
    if (manifest.number == undoable + 1) {
        if (files.kindOf(runningMarkOf(area)))
            return RecordStanding::CutShort;
        foreign(area, "it is not whole: it was never counted, and no change was cut short");
    }
    if (manifest.number < undoable || (manifest.number == undoable && !manifest.ended))
        foreign(area, "it is older than the last change of this game folder (the folder may have been put back "
                      "from a backup)");
    foreign(area, "it is newer than the changes of this game folder that this player's copy counted");
}

// Every file in the area's "kept" must be one the record names, as it was once it lay there.
void requireKeptFilesAsKept(FileSystem& files, const fs::path& area, const Manifest& manifest, RecordStanding standing)
{
    const fs::path kept = keptFolder(area);
    if (!files.kindOf(kept))
        return;
    for (const FolderEntry& entry : files.list(kept)) {
        // Half a copy that a crash cut short: never put back.
        if (RealFileSystem::isTemporaryName(entry.name))
            continue;
        const std::string shown = "\"" + entry.name + "\"";
        if (!manifest.keptAs.contains(entry.name))
            foreign(area, "it holds a kept file that its record does not name, " + shown);
        const auto recorded = manifest.keptIdentity.find(entry.name);
        if (recorded == manifest.keptIdentity.end()) {
            // Cut short between keeping its last file and noting what that file is.
            if (standing == RecordStanding::CutShort && entry.name == manifest.lastKept)
                continue;
            foreign(area, "its record does not say what its kept file " + shown + " is");
        }
        const std::optional<FileIdentity> found = files.identityOf(kept / pathFromUtf8(entry.name));
        // The kept file must be a plain file, not a link, with the index, size and change time the
        // record noted. A replaced or rewritten file differs in at least one of these.
        if (entry.link || entry.kind != FolderEntry::Kind::File || !found || found->index != recorded->second.index
            || found->size != recorded->second.size || found->changed != recorded->second.changed)
            foreign(area, "its kept file " + shown + " is not the file it kept (it was replaced or changed since)");
    }
}

} // namespace

Manifest ownRecord(FileSystem& files, const UndoRules& rules, const fs::path& area)
{
    Manifest manifest = readManifest(files, area, rules.seal);
    // An empty identity matches no record, so a folder without one trusts none.
    if (rules.folder.empty() || manifest.folder != rules.folder)
        foreign(area, "it was made in another game folder");
    return manifest;
}

TrustedRecord trustedRecord(FileSystem& files, const UndoRules& rules, const fs::path& area)
{
    Manifest manifest = ownRecord(files, rules, area);
    const RecordStanding standing = standingOf(files, rules, area, manifest);
    requireKeptFilesAsKept(files, area, manifest, standing);
    return {std::move(manifest), standing};
}
