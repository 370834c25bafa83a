/*
 * Installs scenario archives as one recorded change, planned whole before anything moves.
 * Planner::prepare reads each archive once and stages every entry as it streams out. It recognises
 * the layout and decides where each placed entry lands, filling the InstallPlan with what is
 * added, replaced, identical or left out. The cached path kinds, the planned folders and the
 * contents already brought carry over between archives, so each later archive is planned against
 * the store as the earlier ones would leave it. Only when every archive is accepted, and any
 * conflicts are allowed, does promote make the folders and move the staged files into place.
 */
#include "core/operations/ArchiveInstall.h"

#include "core/archive/ArchiveLayout.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/ContentHash.h"
#include "core/archive/StagingFolder.h"
#include "core/archive/StorePlaces.h"
#include "core/base/GamePath.h"
#include "core/operations/RecordedChange.h"
#include "core/preview/PlanningFileSystem.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

// Room kept free on the store's disk beyond what the archives bring.
constexpr std::uint64_t spaceMargin = std::uint64_t(256) << 20;
// Loose scripts are read whole to see which folders they name; a script is a few lines.
constexpr std::size_t largestLooseScript = 1 << 16;

// This is the byte budget given to readArchive. It is the free space on the store's disk less
// spaceMargin (256 MiB), capped at ArchiveLimits::largestTotal, or the cap alone when the space
// cannot be queried. For example, 1 GiB free gives 768 MiB below the cap, and 100 MiB free gives
// 0.
std::uint64_t roomIn(const fs::path& store)
{
    std::error_code error;
    const fs::space_info space = fs::space(store, error);
    if (error)
        return ArchiveLimits::largestTotal;
    return std::min<std::uint64_t>(ArchiveLimits::largestTotal, space.available > spaceMargin ? space.available - spaceMargin : 0);
}

// These words go into the plan's layout field, which the player sees. The empty string is reached
// only for a Kind outside the three cases.
const char* layoutName(ArchiveLayout::Kind kind)
{
    switch (kind) {
    case ArchiveLayout::Kind::GameFolder:
        return "game folder";
    case ArchiveLayout::Kind::Store:
        return "scenario store";
    case ArchiveLayout::Kind::LooseScripts:
        return "loose scripts";
    }
    return "";
}

// Every refusal while planning is a FileError with the action "Installing". installArchives
// catches it and refuses the whole install.
[[noreturn]] void refuse(const fs::path& file, const std::string& why)
{
    throw FileError(Problem{file, "Installing", why});
}

// A file of an archive staged, and where it lands in the store; none where it is not installed
// or is there already as the archive has it.
struct Landing {
    // This is the copy in the staging folder, written there while the archive streamed.
    fs::path staged;
    // It is always set for the landings that prepare keeps, because only targets that land()
    // returned are pushed.
    std::optional<fs::path> target;
};

// Reads and judges the archives one after the other, each once, its files staged as they stream
// through, and plans where each file lands on the store as it is now.
class Planner {
public:
    // room_ starts as the disk's room and shrinks by the bytes of each archive prepared, so each
    // later archive is read against what is still free.
    Planner(FileSystem& files, const LoadPlaces& places, InstallPlan& plan)
        : files_(files), places_(places), plan_(plan), store_(files, places.store), room_(roomIn(places.store)),
          staging_(files, places.store)
    {
    }

    // A FormatError from reading the archive or from recognising its layout becomes a FileError
    // naming the archive. An archive refused here adds no entry to the plan and uses up no room.
    void prepare(const fs::path& archive)
    {
        std::map<std::size_t, std::string> scriptTexts;
        std::map<std::size_t, fs::path> staged;
        std::uint64_t total = 0;
        std::vector<ArchiveEntry> entries;
        try {
            const std::unique_ptr<SourceFile> source = files_.openSource(archive);
            // The callback sees each entry's bytes only once. It counts them, keeps some script
            // texts, and stages every entry under its index.
            entries = readArchive(*source, {room_}, [&](std::size_t index, const ArchiveEntry& entry, std::string_view bytes) {
                total += bytes.size();
                // Only entries at the top or one folder down, with a listed script's name and at
                // most largestLooseScript bytes, keep their text. recogniseLayout reads these
                // texts to tell a loose-scripts archive.
                if (entry.path.size() <= 2 && isListedScriptName(entry.path.back()) && bytes.size() <= largestLooseScript)
                    scriptTexts.emplace(index, std::string(bytes));
                staged.emplace(index, staging_.put(bytes));
            });
            layout_ = recogniseLayout(entries, scriptTexts);
        } catch (const FormatError& refused) {
            refuse(archive, refused.what());
        }
        // min stops the subtraction at zero instead of wrapping round: with 100 left and 150 read,
        // room_ becomes 0.
        room_ -= std::min(room_, total);
        InstallPlan::Archive& shown = plan_.archives.emplace_back();
        shown.name = utf8Name(archive.filename());
        shown.layout = layoutName(layout_.kind);
        for (const ArchiveLayout::LeftOut& left : layout_.leftOut)
            shown.leftOut.push_back({left.name, left.why});
        for (std::size_t index = 0; index < entries.size(); ++index) {
            // layout_.places holds one optional place per entry, by the same index as entries. An
            // entry with no place is not installed and stays in staging.
            const std::optional<std::vector<std::string>>& place = layout_.places[index];
            if (!place)
                continue;
            // Only entries that land are kept for promote. Identical ones stay in staging until it
            // is cleared.
            if (std::optional<fs::path> target = land(*place, entries[index], shown))
                landings_.push_back({staged.at(index), std::move(target)});
        }
    }

    // Moves every file that lands into its place through `changing`, then clears the staging.
    void promote(FileSystem& changing)
    {
        // Folders are made first, each parent before its children as makeWayFor queued them, so
        // every moveFile finds its folder there.
        for (const fs::path& folder : folders_)
            changing.makeFolder(folder);
        for (const Landing& landing : landings_)
            changing.moveFile(landing.staged, *landing.target);
        // This drops whatever is still staged, such as entries that did not land or were left out.
        staging_.clear();
    }

    // It is true when any archive would put different contents over a file already in the store,
    // or over one that an earlier archive of this install brings.
    bool conflicts() const
    {
        return std::ranges::any_of(plan_.archives, [](const InstallPlan::Archive& archive) { return !archive.replaced.empty(); });
    }

private:
    // Gives the path relative to the game folder when it lies below it, and otherwise only its
    // file name.
    std::string shownName(const fs::path& path) const
    {
        return utf8NameBelow(path, places_.gameFolder).value_or(utf8Name(path));
    }

    // Asks the file system once per path and caches the answer, absence included. Folders that are
    // planned but not yet made are tracked in planned_, not here.
    std::optional<FolderEntry::Kind> kindOf(const fs::path& path)
    {
        const auto [known, added] = kinds_.try_emplace(path.native());
        if (added)
            known->second = files_.kindOf(path);
        return known->second;
    }

    // Walks from the target's parent up toward the store; the length test ends the walk even where
    // the store itself is never met. The folders are then checked top down. For example, target
    // S/a/b/f checks S/a and then S/a/b. A missing folder is queued once for the whole install. An
    // existing one must be a folder, or resolve to one through targetKindOf, or the whole install
    // is refused.
    void makeWayFor(const fs::path& target, InstallPlan::Archive& shown)
    {
        std::vector<fs::path> way;
        for (fs::path folder = target.parent_path(); folder != places_.store && folder.native().size() > places_.store.native().size();
             folder = folder.parent_path())
            way.push_back(folder);
        for (auto folder = way.rbegin(); folder != way.rend(); ++folder) {
            const std::optional<FolderEntry::Kind> kind = kindOf(*folder);
            if (!kind) {
                if (planned_.insert(folder->native()).second) {
                    folders_.push_back(*folder);
                    shown.folders.push_back(shownName(*folder));
                }
                continue;
            }
            if (kind != FolderEntry::Kind::Folder && files_.targetKindOf(*folder) != FolderEntry::Kind::Folder)
                refuse(*folder, "the archive brings a folder of this name, and something else is in its place");
        }
    }

    // Where a file lands; none when it is there already as the archive has it.
    std::optional<fs::path> land(const std::vector<std::string>& place, const ArchiveEntry& entry, InstallPlan::Archive& shown)
    {
        // The folders on the way are settled before the file itself, so a refusal about a folder
        // comes first.
        const fs::path target = store_.pathOf(place);
        makeWayFor(target, shown);
        // brought_ records whether an earlier archive of this install already brings this path.
        const auto [earlier, first] = brought_.try_emplace(target.native(), entry.hash);
        // A path that an earlier archive brings counts as a file that will exist, whatever the
        // disk holds now.
        const std::optional<FolderEntry::Kind> kind = first ? kindOf(target) : std::optional(FolderEntry::Kind::File);
        if (kind == FolderEntry::Kind::Folder)
            refuse(target, "the archive brings a file of this name, and a folder is in its place");
        // Nothing is there, so the file is added. It is also a new script when it lies directly in
        // autoscripts (in any letter case) and has a listed script's name.
        if (!kind) {
            shown.added.push_back(shownName(target));
            if (place.size() == 2 && foldedName(place.front()) == "autoscripts" && isListedScriptName(place.back()))
                shown.scripts.push_back(place.back());
            return target;
        }
        // A path brought for the first time is the same only if it is a regular file with equal
        // size and hash; any other kind counts as different. A repeated path is compared with the
        // hash the previous archive brought. Example: A brings x with h1 and B brings x with h1,
        // so B's copy is identical; if B brings h2 instead, it is a replacement.
        const bool same = first ? kind == FolderEntry::Kind::File && sameContents(target, entry) : earlier->second == entry.hash;
        // The last archive's hash is kept, because its landing moves last and wins.
        earlier->second = entry.hash;
        if (same) {
            ++shown.identical;
            return std::nullopt;
        }
        shown.replaced.push_back(shownName(target));
        return target;
    }

    // The size is compared first, so the file is read and hashed only when it could match.
    bool sameContents(const fs::path& file, const ArchiveEntry& entry)
    {
        if (files_.fileSize(file) != entry.size)
            return false;
        return contentHashOf(files_.readFile(file)) == entry.hash;
    }

    FileSystem& files_;
    const LoadPlaces& places_;
    InstallPlan& plan_;
    StorePlaces store_;
    std::uint64_t room_;
    ArchiveLayout layout_;
    // This caches the kind of each path asked about, keyed by its native string; an empty optional
    // means nothing is there.
    std::map<fs::path::string_type, std::optional<FolderEntry::Kind>> kinds_;
    // The files the archives of this install bring, with the contents the last one brings.
    std::map<fs::path::string_type, std::uint64_t> brought_;
    // These are the folders already queued, so a folder that several files share is made once.
    std::set<fs::path::string_type> planned_;
    // The folders in the order they must be made, parents first.
    std::vector<fs::path> folders_;
    StagingFolder staging_;
    // The files to move in promote, in the order the archives and their entries were read.
    std::vector<Landing> landings_;
};

// Builds the change's name: archives a.zip and b.7z give "install of a.zip, b.7z". The first name
// follows a space and each later one a comma.
std::string installName(const std::vector<fs::path>& archives)
{
    std::string name = "install of";
    for (const fs::path& archive : archives)
        name += (&archive == &archives.front() ? " " : ", ") + utf8Name(archive.filename());
    return name;
}

// Makes one problem per replaced file across all archives; the count in the sentence is the number
// of these problems.
Report conflictReport(const InstallPlan& plan)
{
    Problems details;
    for (const InstallPlan::Archive& archive : plan.archives) {
        for (const std::string& file : archive.replaced)
            details.push_back({pathFromUtf8(file), "Installing " + archive.name, "a different file is there already"});
    }
    return {"The archives would replace " + std::to_string(details.size())
                + " different files already in the store; nothing was installed. Give --replace to replace them.",
            details};
}

// What the player is told of an archive installed: what it brought, and what it left out.
Report installedNote(const InstallPlan::Archive& archive)
{
    // For example: "Installed a.zip (game folder): 3 files added, 0 replaced, 2 already there; new
    // scripts: 1". The summary ends in a colon when left-out entries follow as problems, and in a
    // full stop otherwise.
    std::string summary = "Installed " + archive.name + " (" + archive.layout + "): " + std::to_string(archive.added.size())
        + " files added, " + std::to_string(archive.replaced.size()) + " replaced, " + std::to_string(archive.identical)
        + " already there";
    if (!archive.scripts.empty())
        summary += "; new scripts: " + std::to_string(archive.scripts.size());
    Problems leftOut;
    for (const InstallPlan::LeftOut& left : archive.leftOut)
        leftOut.push_back({pathFromUtf8(left.name), "Not installed", left.why});
    return {summary + (leftOut.empty() ? "." : "; not installed:"), leftOut, true};
}

} // namespace

// Every archive is prepared before anything moves. A refusal, or a conflict without replace,
// leaves the recorded steps with done false and nothing promoted.
InstallOutcome installArchives(FileSystem& files, const LoadPlaces& places, const std::vector<fs::path>& archives, bool replace)
{
    InstallOutcome outcome;
    recordChange(files, places, installName(archives), outcome, [&](FileSystem& changing) {
        // Staged below the recording: an archive refused costs the last change's undo nothing.
        Planner planner(files, places, outcome.plan);
        try {
            for (const fs::path& archive : archives)
                planner.prepare(archive);
        } catch (const FileError& refused) {
            outcome.reports.push_back({"An archive was refused whole; nothing was installed.", {refused.problem()}});
            return;
        }
        if (planner.conflicts() && !replace) {
            outcome.reports.push_back(conflictReport(outcome.plan));
            return;
        }
        planner.promote(changing);
        // The store is flushed only after every move.
        changing.flush(places.store);
        outcome.done = true;
        // Notes for each archive are added only once the install is done.
        for (const InstallPlan::Archive& archive : outcome.plan.archives)
            outcome.reports.push_back(installedNote(archive));
    });
    return outcome;
}

// Runs the same installArchives through a PlanningFileSystem over files, with the FencePass held
// for the whole run, and returns its plan and reports.
InstallOutcome previewArchiveInstall(FileSystem& files, const LoadPlaces& places, const std::vector<fs::path>& archives,
                                     bool replace)
{
    const FileSystem::FencePass pass(files);
    PlanningFileSystem planning(files);
    return installArchives(planning, places, archives, replace);
}
