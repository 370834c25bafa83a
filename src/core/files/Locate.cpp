#include "core/files/Locate.h"

#include "core/files/Fence.h"
#include "core/base/GamePath.h"
#include "core/base/Problem.h"

namespace fs = std::filesystem;

namespace {

using Kind = FolderEntry::Kind;

class DiskLookup : public FolderLookup {
public:
    explicit DiskLookup(FileSystem& files) : files_(files) {}

    std::optional<FolderEntry> entryNamed(const fs::path& folder, std::string_view name) override
    {
        const fs::path path = folder / pathFromUtf8(name);
        const std::optional<Kind> kind = files_.kindOf(path);
        if (!kind)
            return std::nullopt;
        // kindOf tells a link from a file or a folder, not from a FIFO or a device: one of those
        // taken for a link is only asked whether it lies within the base, which it does.
        if (*kind != Kind::Other)
            return FolderEntry{std::string(name), *kind};
        return FolderEntry{std::string(name), files_.targetKindOf(path).value_or(Kind::Other), true};
    }

    const std::vector<FolderEntry>& entries(const fs::path& folder) override
    {
        listed_ = entriesOrNone(files_, folder);
        return listed_;
    }

    bool liesWithin(const fs::path& path, const fs::path& base) override { return resolvesWithin(path, base); }

private:
    FileSystem& files_;
    std::vector<FolderEntry> listed_;
};

std::optional<FolderEntry> entryFor(FolderLookup& folders, const fs::path& folder, std::string_view name)
{
    if (std::optional<FolderEntry> exact = folders.entryNamed(folder, name))
        return exact;
    const auto isFolder = [](const FolderEntry& entry) { return entry.kind == Kind::Folder; };
    const FolderEntry* chosen = nullptr;
    for (const FolderEntry& entry : folders.entries(folder)) {
        if (sameNameIgnoringCase(entry.name, name)
            && (!chosen || takenBefore(isFolder(entry), entry.name, isFolder(*chosen), chosen->name)))
            chosen = &entry;
    }
    return chosen ? std::optional<FolderEntry>(*chosen) : std::nullopt;
}

} // namespace

fs::path locate(FolderLookup& folders, const fs::path& base, std::string_view relative)
{
    fs::path result = base;
    // Only a link can lead out of the base, and nothing lies below a missing entry: from there
    // on, the path is taken as written without listing or resolving anything more, and the fence
    // of the read or write that follows refuses what lies outside.
    bool looking = true;
    for (const std::string_view part : pathComponents(relative)) {
        if (part.empty() || part == ".")
            continue;
        const std::optional<FolderEntry> found = looking ? entryFor(folders, result, part) : std::nullopt;
        if (!found) {
            result /= pathFromUtf8(part);
            looking = false;
            continue;
        }
        result /= pathFromUtf8(found->name);
        if (found->link)
            looking = folders.liesWithin(result, base);
    }
    return result;
}

fs::path locate(FileSystem& files, const fs::path& base, std::string_view relative)
{
    DiskLookup disk(files);
    return locate(disk, base, relative);
}

std::vector<FolderEntry> entriesOrNone(FileSystem& files, const fs::path& folder)
{
    try {
        return files.list(folder);
    } catch (const FileError&) {
        if (noFolderThere(files, folder))
            return {};
        throw;
    }
}

bool noFolderThere(FileSystem& files, const fs::path& folder)
{
    const std::optional<Kind> kind = files.targetKindOf(folder);
    return !kind || *kind == Kind::File;
}

bool isThere(FileSystem& files, const fs::path& path)
{
    return files.kindOf(path).has_value();
}

bool isGameFolder(FileSystem& files, const fs::path& folder)
{
    try {
        return files.targetKindOf(folder) == Kind::Folder
            && files.targetKindOf(locate(files, folder, "eaw.exe")) == Kind::File;
    } catch (const FileError&) {
        // A folder that cannot be listed cannot be told to hold eaw.exe.
        return false;
    }
}

std::string whyNotAGameFolder(FileSystem& files, const fs::path& folder)
{
    const std::string named = "\"" + utf8Name(folder) + "\"";
    if (!isThere(files, folder))
        return named + " does not exist.";
    if (files.targetKindOf(folder) != Kind::Folder)
        return named + " is not a folder.";
    try {
        if (const std::error_code why = whyUnresolved(locate(files, folder, "eaw.exe")))
            return named + " cannot be read: " + why.message() + ".";
    } catch (const FileError& error) {
        return named + " cannot be read: " + error.problem().reason + ".";
    }
    return named + " is not a game folder: it holds no eaw.exe.";
}
