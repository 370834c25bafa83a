#pragma once

#include "core/loading/ScenarioLoad.h"
#include "core/preview/PlanningFileSystem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What a change would do to the game folder, as the player sees it: names relative to the game
// folder, "/" separated; the program's own files (the undo area, the kept eaw.exe, the lock) are
// left out.
struct ChangePlan {
    // A file copied or moved in, and the file it comes from; none when it is one the program
    // kept (an undo puts it back).
    struct FileChange {
        std::string file;
        std::optional<std::string> from;
    };
    // A file that several folders bring: each copy in order, the last one stays.
    struct Override {
        std::string file;
        std::vector<std::string> from;
    };
    struct Rename {
        std::string from;
        std::string to;
    };
    // A line of a rewritten text file: its number, and its text before and after (none where the
    // file had or has no such line).
    struct LineChange {
        std::size_t line = 0;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // A file the change writes itself (eaw.exe patched, eaw.ini, the load record).
    struct Rewrite {
        std::string file;
        // Whether it is there before the change.
        bool replaced = false;
        // Empty for a file that is no text (eaw.exe).
        std::vector<LineChange> lines;
        // Changed lines past those shown.
        std::size_t moreLines = 0;
    };
    struct Patch {
        std::string file;
        std::size_t records = 0;
        // Why it would not be applied; none when it fits eaw.exe.
        std::optional<std::string> whyNotApplied;
    };

    std::vector<std::string> removed;
    std::vector<FileChange> added;
    std::vector<FileChange> replaced;
    std::vector<Override> overridden;
    std::vector<Rename> renamed;
    std::vector<Rewrite> rewritten;
    std::vector<Patch> patches;
    // The folders that files would be copied from.
    std::size_t sourceFolders = 0;
};

// Hears what a planned load does that the file system does not see: patch files, which it sees
// only as writes of eaw.exe, and the copies not made because a later folder replaces them.
class PlanObserver : public RoadObserver {
public:
    void patchApplied(const std::filesystem::path& patchFile, std::size_t records) override;
    void patchRefused(const Problem& problem) override;
    void fileReplacedLater(const std::filesystem::path& source, const std::filesystem::path& destination) override;

    struct Heard {
        std::filesystem::path file;
        std::size_t records = 0;
        std::optional<std::string> whyNotApplied;
    };
    std::vector<Heard> patches;
    std::vector<PlanningFileSystem::Copy> replacedLater;
};

// The plan of the changes made so far on `planning`, with the patches `observer` heard of.
ChangePlan planOf(PlanningFileSystem& planning, const LoadPlaces& places, const PlanObserver& observer);

// One line for a tool tip: "4 folders, 231 files, 12 replace game files, 1 patch (18 records, fits)".
std::string planSummary(const ChangePlan& plan);
