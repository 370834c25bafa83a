#include "core/operations/GameUndoRules.h"

#include "core/loading/LoadRecord.h"
#include "core/platform/GameFolderChoice.h"
#include "core/platform/GamePath.h"
#include "core/undo/OriginalExe.h"

const Seal& playersSeal()
{
    static const Seal seal = playerSeal(playerSettingsFolder());
    return seal;
}

UndoRules gameUndoRules(FileSystem& disk, const LoadPlaces& places)
{
    const Seal seal = disk.keepsWrites() ? playersSeal() : playersSeal().forPlans();
    return {places.gameFolder, seal,
            [places, seal](FileSystem& files, std::string_view name) -> std::optional<Report> {
                if (sameNameIgnoringCase(name, "eaw.exe"))
                    return keepOriginalExe(files, places, seal);
                return std::nullopt;
            },
            {loadRecordPath(disk, places.store).parent_path(), keptOriginalExe(disk, places.store).parent_path()}};
}
