#include "core/operations/GameUndoRules.h"

#include "core/loading/LoadRecord.h"
#include "core/platform/GamePath.h"
#include "core/undo/OriginalExe.h"

UndoRules gameUndoRules(FileSystem& disk, const LoadPlaces& places)
{
    return {places.gameFolder,
            [places](FileSystem& files, std::string_view name) {
                if (sameNameIgnoringCase(name, "eaw.exe"))
                    keepOriginalExe(files, places);
            },
            {loadRecordPath(disk, places.store).parent_path(), keptOriginalExe(disk, places.store).parent_path()}};
}
