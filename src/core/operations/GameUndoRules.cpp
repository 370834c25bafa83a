/*
 * Builds the undo rules for a game folder, for a change or for reading alone. All three ways end
 * in rulesWith; they differ only in how the seal and the folder's identity are got: a plan reads
 * what exists and makes nothing, a real change makes both where missing, a reading falls back to
 * an unknown seal and an empty identity.
 */
#include "core/operations/GameUndoRules.h"

#include "core/loading/LoadRecord.h"
#include "core/host/GameFolderChoice.h"
#include "core/base/GamePath.h"
#include "core/undo/FolderIdentity.h"
#include "core/undo/OriginalExe.h"

namespace {

UndoRules rulesWith(FileSystem& disk, const LoadPlaces& places, PlayerKeys keys, const Seal& seal, std::string folder)
{
    return {places.gameFolder,
            seal,
            std::move(keys),
            std::move(folder),
            [places, seal](FileSystem& files, std::string_view name) {
                if (sameNameIgnoringCase(name, "eaw.exe"))
                    keepOriginalExe(files, places, seal);
            },
            {loadRecordPath(disk, places.store).parent_path(), keptOriginalExe(disk, places.store).parent_path()}};
}

// The seal for reading: the player's, or one that no record holds.
Seal readingSeal(FileSystem& disk, const PlayerKeys& keys)
{
    try {
        // A player without a seal reads with the unknown seal.
        return keys.seal(disk).value_or(Seal::unknown());
    } catch (const FileError&) {
        // Told by the next change, which needs the secret and refuses without it.
        return Seal::unknown();
    }
}

} // namespace

UndoRules gameUndoRules(FileSystem& disk, const LoadPlaces& places)
{
    PlayerKeys keys(playerSettingsFolder());
    // A file system that keeps no writes is a plan: the seal and identity are only read, "planned"
    // standing in for an identity not yet made.
    if (!disk.keepsWrites()) {
        // A plan judges what it finds as the change would, and makes nothing.
        const std::optional<Seal> kept = keys.seal(disk);
        const Seal seal = kept.value_or(Seal::unknown()).forPlans();
        std::string folder = folderIdentity(disk, places.gameFolder, seal).value_or("planned");
        return rulesWith(disk, places, std::move(keys), seal, std::move(folder));
    }
    // A real change gets a seal and an identity made where there are none.
    const Seal seal = keys.sealForChange(disk);
    std::string folder = madeFolderIdentity(disk, places.gameFolder, seal);
    return rulesWith(disk, places, std::move(keys), seal, std::move(folder));
}

UndoRules readingUndoRules(FileSystem& disk, const LoadPlaces& places)
{
    PlayerKeys keys(playerSettingsFolder());
    const Seal seal = readingSeal(disk, keys);
    // No identity gives an empty folder name, under which no record is this player's.
    std::string folder = folderIdentity(disk, places.gameFolder, seal).value_or(std::string());
    return rulesWith(disk, places, std::move(keys), seal, std::move(folder));
}

void confineToGameFolder(FileSystem& files, const LoadPlaces& places)
{
    files.confine(places.gameFolder, places.store, playerSettingsFolder());
}
