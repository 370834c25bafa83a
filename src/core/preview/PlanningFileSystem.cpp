/*
 * Keeps a planned load's changes in memory over the FileSystem below. files_ maps each path's
 * native text to its planned contents or its removal, folders_ holds folders made, removed or
 * renamed, copies_ logs copyFile calls in order, and diskKinds_ caches what the disk holds. Each
 * query first asks standing(), which finds a file planned at the path, or else the deepest planned
 * folder over it, and tells whether the path is planned, is a planned folder, or where its
 * contents now lie on the disk. A writing operation checks the same conditions against that view
 * and then only records its result.
 */
#include "core/preview/PlanningFileSystem.h"

#include "core/base/GamePath.h"
#include "core/base/Problem.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

using Native = fs::path::string_type;

// Whether `path` is `folder` or lies below it, by their texts: the paths an operation gives are
// built by joining names, so one place has one text.
bool atOrBelow(const Native& path, const Native& folder)
{
    // For the folder "/g/Data", both "/g/Data" and "/g/Data/x" match, but "/g/Database" does not,
    // because the character after the prefix is 'b', not a separator.
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == fs::path::preferred_separator);
}

// Whether `path` names an entry of `folder` itself.
bool directlyIn(const Native& path, const Native& folder)
{
    // For the folder "/g/Data", "/g/Data/x" is in it, but "/g/Data/x/y" is deeper, and "/g/Data/"
    // has no name after the separator.
    return path.size() > folder.size() + 1 && atOrBelow(path, folder)
        && path.find(fs::path::preferred_separator, folder.size() + 1) == Native::npos;
}

[[noreturn]] void refuse(const fs::path& file, const char* operation, const char* reason)
{
    // Refusals are reported as a FileError carrying the file, the operation and the reason.
    throw FileError(Problem{file, operation, reason});
}

FolderEntry plannedEntry(const fs::path& path, FolderEntry::Kind kind)
{
    std::string name = utf8Name(path.filename());
    // The only names a change gives that begin with a dot are the program's own, hidden ones.
    const bool hidden = name.starts_with('.');
    // A planned entry is never marked as a link.
    return {std::move(name), kind, false, hidden};
}

} // namespace

PlanningFileSystem::PlanningFileSystem(FileSystem& disk) : disk_(disk)
{
    confineAs(disk);
}

PlanningFileSystem::Standing PlanningFileSystem::standing(const fs::path& path) const
{
    // A file planned at the exact path wins over any planned folder above it.
    if (const auto file = files_.find(path.native()); file != files_.end())
        return {&file->second, false, std::nullopt};
    const PlannedFolder* deepest = nullptr;
    for (const PlannedFolder& folder : folders_) {
        // When folders nest, the one with the longest text wins, so a folder made inside a renamed
        // one governs its own contents.
        if (atOrBelow(path.native(), folder.path.native())
            && (!deepest || folder.path.native().size() > deepest->path.native().size()))
            deepest = &folder;
    }
    // With no planned folder above it, the path stands on the disk as it is.
    if (!deepest)
        return {nullptr, false, path};
    // Anything below a removed folder, or the removed folder itself, stands nowhere.
    if (deepest->gone)
        return {};
    // The planned folder itself reaches the disk through renamedFrom; a folder made new has none,
    // so it lists no disk entries.
    if (deepest->path == path)
        return {nullptr, true, deepest->renamedFrom};
    // Below a folder made new, nothing is on the disk.
    if (!deepest->renamedFrom)
        return {};
    // If "/g/New" was renamed from "/g/Old", then "/g/New/a.txt" stands on the disk at
    // "/g/Old/a.txt".
    return {nullptr, false, *deepest->renamedFrom / path.lexically_relative(deepest->path)};
}

bool PlanningFileSystem::plannedBelow(const fs::path& folder) const
{
    const Native& text = folder.native();
    // The folder itself does not count; only paths strictly below it do.
    const auto below = [&](const Native& path) { return path.size() > text.size() && atOrBelow(path, text); };
    return std::ranges::any_of(files_, [&](const auto& file) { return below(file.first); })
        || std::ranges::any_of(folders_, [&](const PlannedFolder& planned) { return below(planned.path.native()); });
}

PlanningFileSystem::Contents PlanningFileSystem::contentsOf(const fs::path& file, const char* operation)
{
    const Standing now = standing(file);
    if (now.planned) {
        // A file planned as gone reads as missing.
        if (!*now.planned)
            refuse(file, operation, "the file does not exist");
        return **now.planned;
    }
    // A planned folder is not a file, so it is refused as missing.
    if (now.plannedFolder || !now.onDisk)
        refuse(file, operation, "the file does not exist");
    // A plain file in a folder that may be read is taken on its kind alone: one look at the disk
    // instead of an open per file. Anything else (a link, a FIFO, a folder, nothing) is opened as
    // a read would open it, and refused where a read would be. Whether the player may read the
    // file is not asked: as with a file that fails halfway through, only the copy finds out, and
    // tells of it.
    if (!fence().mayRead(*now.onDisk) || kindOnDisk(*now.onDisk) != FolderEntry::Kind::File)
        disk_.fileSize(*now.onDisk);
    // A file untouched by the plan is carried as a path on the disk, and its bytes are not read
    // here.
    return {*now.onDisk, {}};
}

std::string PlanningFileSystem::readContents(const fs::path& file, const char* operation)
{
    Contents contents = contentsOf(file, operation);
    // Only contents that are a disk path are read from the disk; planned bytes are moved out of
    // the copy that contentsOf returned.
    return contents.copyOf ? disk_.readFile(*contents.copyOf) : std::move(contents.bytes);
}

std::string PlanningFileSystem::readFile(const fs::path& file)
{
    return readContents(file, "Reading");
}

std::string PlanningFileSystem::readAt(const fs::path& file, std::uint64_t offset, std::size_t count)
{
    const Contents contents = contentsOf(file, "Reading");
    if (contents.copyOf)
        return disk_.readAt(*contents.copyOf, offset, count);
    // The offset is checked first, so the cast cannot lose bits. With 10 bytes, an offset of 8 and
    // a count of 5, two bytes come back, and an offset of 10 or more gives none.
    return offset < contents.bytes.size() ? contents.bytes.substr(std::size_t(offset), count) : std::string();
}

std::uint64_t PlanningFileSystem::fileSize(const fs::path& file)
{
    const Contents contents = contentsOf(file, "Measuring");
    return contents.copyOf ? disk_.fileSize(*contents.copyOf) : contents.bytes.size();
}

std::vector<FolderEntry> PlanningFileSystem::list(const fs::path& folder)
{
    const Standing now = standing(folder);
    // A planned file, or a path that stands nowhere, lists as empty rather than being refused.
    if (now.planned || (!now.plannedFolder && !now.onDisk))
        return {};
    std::vector<FolderEntry> entries;
    if (now.onDisk) {
        entries = disk_.list(*now.onDisk);
        for (const FolderEntry& entry : entries) {
            // Each listing fills the kind cache, so later kindOnDisk calls skip the disk. A link
            // is recorded as Other, because the cache tells what lies there without following
            // links, and try_emplace keeps any earlier answer.
            diskKinds_.try_emplace(entryText(*now.onDisk, entry.name),
                                   entry.link ? FolderEntry::Kind::Other : entry.kind);
        }
    }
    // What the disk lists stands only where nothing is planned for it; where nothing is planned
    // below the folder at all (a store folder a load copies from), all of it stands.
    if (plannedBelow(folder)) {
        // A disk entry with any planned file at its place, even one planned as gone, is dropped
        // here. Those still present are added back from files_ below, so a rewritten file shows
        // once and a removed one not at all.
        std::erase_if(entries, [&](const FolderEntry& entry) {
            const Standing listed = standing(folder / pathFromUtf8(entry.name));
            return listed.planned || listed.plannedFolder || !listed.onDisk;
        });
    }
    // Planned entries follow the unordered map's order and are not sorted.
    for (const auto& [path, state] : files_) {
        if (state && directlyIn(path, folder.native()))
            entries.push_back(plannedEntry(path, FolderEntry::Kind::File));
    }
    for (const PlannedFolder& planned : folders_) {
        if (!planned.gone && directlyIn(planned.path.native(), folder.native()))
            entries.push_back(plannedEntry(planned.path, FolderEntry::Kind::Folder));
    }
    return entries;
}

std::optional<FolderEntry::Kind> PlanningFileSystem::kindOf(const fs::path& path)
{
    const Standing now = standing(path);
    if (now.planned)
        return *now.planned ? std::optional(FolderEntry::Kind::File) : std::nullopt;
    if (now.plannedFolder)
        return FolderEntry::Kind::Folder;
    return now.onDisk ? kindOnDisk(*now.onDisk) : std::nullopt;
}

std::optional<FolderEntry::Kind> PlanningFileSystem::kindOnDisk(const fs::path& path)
{
    // Absent paths are cached too, as none, so a missing path costs one disk look.
    if (const auto known = diskKinds_.find(path.native()); known != diskKinds_.end())
        return known->second;
    return diskKinds_.emplace(path.native(), disk_.kindOf(path)).first->second;
}

std::optional<FolderEntry::Kind> PlanningFileSystem::targetKindOf(const fs::path& path)
{
    const Standing now = standing(path);
    // Anything the plan made or moved is no link, so its own kind is its target's kind; only
    // untouched disk paths ask the disk.
    if (now.planned || now.plannedFolder || !now.onDisk)
        return kindOf(path);
    return disk_.targetKindOf(*now.onDisk);
}

std::optional<FileIdentity> PlanningFileSystem::identityOf(const fs::path& path)
{
    // What the plan makes has no identity until it is made.
    const Standing now = standing(path);
    if (now.planned || now.plannedFolder || !now.onDisk)
        return std::nullopt;
    return disk_.identityOf(*now.onDisk);
}

void PlanningFileSystem::plan(const fs::path& file, PlannedFile state)
{
    // A later plan for the same path replaces the earlier one; a state of none records a removal.
    files_.insert_or_assign(file.native(), std::move(state));
}

PlanningFileSystem::PlannedFolder* PlanningFileSystem::folderAt(const fs::path& path)
{
    // Folders are found by comparing whole paths, by a linear search.
    const auto found = std::ranges::find(folders_, path, &PlannedFolder::path);
    if (found != folders_.end())
        return &*found;
    // emplace_back may move the vector's elements, so a returned pointer must be used before the
    // next call.
    return &folders_.emplace_back(PlannedFolder{path, false, std::nullopt});
}

void PlanningFileSystem::writeFile(const fs::path& file, std::string_view bytes)
{
    requireWritable(file, "Writing");
    if (bytes.size() > largestFile)
        refuse(file, "Writing", "it would hold more bytes than the program reads back; it was not written");
    // A write drops any link to disk contents; the bytes become the whole file.
    plan(file, Contents{std::nullopt, std::string(bytes)});
}

void PlanningFileSystem::copyFile(const fs::path& from, const fs::path& to)
{
    // The target is checked before the source, and both checks come before anything is recorded.
    requireWritable(to, "Copying");
    // A source the plan wrote carries its bytes; a source that was itself a copy carries the
    // original disk path, so no contents are read.
    plan(to, contentsOf(from, "Copying"));
    // Logged in order for the plan's overrides and source folders.
    copies_.push_back({from, to});
}

void PlanningFileSystem::removeFile(const fs::path& file)
{
    requireWritable(file, "Deleting");
    const std::optional<FolderEntry::Kind> kind = kindOf(file);
    if (!kind)
        refuse(file, "Deleting", "the file does not exist");
    if (kind == FolderEntry::Kind::Folder)
        refuse(file, "Deleting", "this is a folder, not a file");
    // Removal is recorded, not performed, so the disk file stays hidden from later reads.
    plan(file, std::nullopt);
}

void PlanningFileSystem::renameFolder(const fs::path& from, const fs::path& to)
{
    requireWritable(from, "Renaming");
    requireWritable(to, "Renaming");
    if (kindOf(from) != FolderEntry::Kind::Folder)
        refuse(from, "Renaming", "the folder does not exist");
    if (kindOf(to))
        refuse(to, "Renaming", "something of that name exists already");
    // Taken before anything moves, because standing(from) changes below. For a folder made new it
    // is none, and for one renamed earlier it is the original disk folder.
    const std::optional<fs::path> onDisk = standing(from).onDisk;
    std::unordered_map<std::string, PlannedFile> moved;
    for (auto file = files_.begin(); file != files_.end();) {
        if (atOrBelow(file->first, from.native())) {
            // A planned "/g/A/x" becomes "/g/B/x" when "/g/A" is renamed to "/g/B".
            moved.emplace((to / fs::path(file->first).lexically_relative(from)).native(), std::move(file->second));
            file = files_.erase(file);
        } else
            ++file;
    }
    // kindOf(to) was none, so any file planned at the target can only be a removal, and it is
    // dropped.
    files_.erase(to.native());
    files_.merge(moved);
    for (PlannedFolder& planned : folders_) {
        // Nested planned folders follow the rename and keep their own renamedFrom.
        if (planned.path != from && atOrBelow(planned.path.native(), from.native()))
            planned.path = to / planned.path.lexically_relative(from);
    }
    *folderAt(from) = {from, true, std::nullopt};
    *folderAt(to) = {to, false, onDisk};
}

void PlanningFileSystem::moveFile(const fs::path& from, const fs::path& to)
{
    requireWritable(from, "Moving");
    requireWritable(to, "Moving");
    const std::optional<FolderEntry::Kind> kind = kindOf(from);
    if (!kind)
        refuse(from, "Moving", "the file does not exist");
    if (kind == FolderEntry::Kind::Folder)
        refuse(from, "Moving", "this is a folder, not a file");
    if (kindOf(to) == FolderEntry::Kind::Folder)
        refuse(to, "Moving", "a folder of that name is in the way");
    const Standing now = standing(from);
    // Contents are carried over as planned bytes or as the disk path, and copies_ is not logged,
    // so a move is never counted as an override.
    plan(to, now.planned ? **now.planned : Contents{now.onDisk, {}});
    // The destination is planned before the source is marked gone.
    plan(from, std::nullopt);
}

void PlanningFileSystem::keepCopy(const fs::path& file, const fs::path& copy)
{
    requireWritable(copy, "Keeping a copy of");
    // This is like copyFile, but it is not logged, so a kept copy counts neither as an override
    // nor as a source folder.
    plan(copy, contentsOf(file, "Keeping a copy of"));
}

void PlanningFileSystem::makeFolder(const fs::path& folder)
{
    requireWritable(folder, "Creating the folder");
    const std::optional<FolderEntry::Kind> kind = kindOf(folder);
    // Making a folder that is already there changes nothing.
    if (kind == FolderEntry::Kind::Folder)
        return;
    if (kind)
        refuse(folder, "Creating the folder", "something of that name exists already");
    // Since kindOf found nothing, any file planned here is a removal and is dropped, so the folder
    // alone stands at this path.
    files_.erase(folder.native());
    *folderAt(folder) = {folder, false, std::nullopt};
}

void PlanningFileSystem::removeFolder(const fs::path& folder)
{
    requireWritable(folder, "Removing the folder");
    if (kindOf(folder) != FolderEntry::Kind::Folder)
        refuse(folder, "Removing the folder", "there is no such folder");
    // Emptiness is judged by the planned listing, so a folder whose files were all planned as gone
    // counts as empty.
    if (!list(folder).empty())
        refuse(folder, "Removing the folder", "the folder is not empty");
    // Only removals can remain planned below, and they are dropped along with the folder.
    std::erase_if(files_, [&](const auto& file) { return atOrBelow(file.first, folder.native()); });
    *folderAt(folder) = {folder, true, std::nullopt};
}

void PlanningFileSystem::appendToFile(const fs::path& file, std::string_view bytes)
{
    requireWritable(file, "Writing");
    // The in-memory fast path applies only to bytes already planned. A disk-backed file is read
    // whole once and then becomes planned bytes.
    if (const auto planned = files_.find(file.native());
        planned != files_.end() && planned->second && !planned->second->copyOf) {
        planned->second->bytes.append(bytes);
        return;
    }
    // A missing file starts empty.
    std::string contents = kindOf(file) ? readContents(file, "Writing") : std::string();
    contents.append(bytes);
    plan(file, Contents{std::nullopt, std::move(contents)});
}

// Nothing is written, so there is nothing to flush.
void PlanningFileSystem::flush(const fs::path&) {}

ChangeLock PlanningFileSystem::lockChanges(const fs::path& gameFolder)
{
    return ChangeLock(gameFolder, ChangeLock::Use::Test);
}
