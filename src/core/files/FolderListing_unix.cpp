#include "core/files/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>

namespace {

FolderEntry::Kind kindOf(mode_t mode)
{
    return S_ISREG(mode) ? FolderEntry::Kind::File
        : S_ISDIR(mode)  ? FolderEntry::Kind::Folder
                         : FolderEntry::Kind::Other;
}

// Asks the disk only where the listing does not tell the type, or tells a link (followed here);
// an entry whose type cannot be told stays Other.
void settleKind(int folder, const dirent& item, FolderEntry& entry)
{
    struct stat status {};
    switch (item.d_type) {
    case DT_REG:
        entry.kind = FolderEntry::Kind::File;
        return;
    case DT_DIR:
        entry.kind = FolderEntry::Kind::Folder;
        return;
    case DT_LNK:
        entry.link = true;
        break;
    case DT_UNKNOWN:
        if (fstatat(folder, item.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (!S_ISLNK(status.st_mode)) {
            entry.kind = kindOf(status.st_mode);
            return;
        }
        entry.link = true;
        break;
    default:
        return;
    }
    // A link that leads nowhere is neither a file nor a folder.
    if (fstatat(folder, item.d_name, &status, 0) == 0)
        entry.kind = kindOf(status.st_mode);
}

std::optional<FolderEntry::Kind> kindFrom(const std::filesystem::file_status& status, std::error_code error)
{
    // Only a name that is not there, or a link that leads nowhere or round in a circle, is
    // nothing; whatever else stops the look (a folder on the way that cannot be searched, a path
    // too long) leaves something there that cannot be told.
    const std::errc why = std::errc(error.value());
    if (error && why != std::errc::no_such_file_or_directory && why != std::errc::not_a_directory
        && why != std::errc::too_many_symbolic_link_levels)
        return FolderEntry::Kind::Other;
    if (!std::filesystem::exists(status))
        return std::nullopt;
    if (std::filesystem::is_regular_file(status))
        return FolderEntry::Kind::File;
    return std::filesystem::is_directory(status) ? FolderEntry::Kind::Folder : FolderEntry::Kind::Other;
}

} // namespace

std::optional<FolderEntry::Kind> entryKind(const std::filesystem::path& path, bool followLinks)
{
    std::error_code error;
    const std::filesystem::file_status status =
        followLinks ? std::filesystem::status(path, error) : std::filesystem::symlink_status(path, error);
    return kindFrom(status, error);
}

std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) {
        error.assign(errno, std::generic_category());
        return entries;
    }
    for (;;) {
        errno = 0;
        const dirent* item = readdir(listing.get());
        if (!item) {
            if (errno != 0)
                error.assign(errno, std::generic_category());
            return entries;
        }
        const std::string_view name = item->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry entry;
        entry.name = name;
        entry.hidden = name.front() == '.';
        settleKind(dirfd(listing.get()), *item, entry);
        entries.push_back(std::move(entry));
    }
}

std::optional<FileIdentity> entryIdentity(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
                        std::int64_t(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}
