/*
 * Lists a folder and tells what lies at a path on Windows, through FileAttributes and
 * attributesAt. listFolder runs one FindFirstFileExW search whose results already carry
 * attributes, so only a link costs a further attributesAt call. entryKind and followedKind map
 * attributes to a kind. entryIdentity reads the volume serial, file index, size and change time
 * from a handle opened on the entry itself.
 */
#include "core/files/FolderListing.h"

#include "core/base/Utf8Path.h"
#include "core/files/WindowsFile.h"

#include <string_view>

namespace {

FolderEntry::Kind kindOf(const FileAttributes& found)
{
    // Anything that is not a folder counts as a file here, so attributes alone never give Other.
    return found.isFolder() ? FolderEntry::Kind::Folder : FolderEntry::Kind::File;
}

// A link's kind is that of what it leads to; a link that leads nowhere is neither.
FolderEntry::Kind followedKind(const std::filesystem::path& link)
{
    const std::optional<FileAttributes> target = attributesAt(link, true);
    return target ? kindOf(*target) : FolderEntry::Kind::Other;
}

} // namespace

std::optional<FolderEntry::Kind> entryKind(const std::filesystem::path& path, bool followLinks)
{
    const std::optional<FileAttributes> found = attributesAt(path, followLinks);
    if (!found)
        return std::nullopt;
    // Where the attributes found mark a link, the kind is Other; otherwise it is folder or file.
    return found->isLink() ? FolderEntry::Kind::Other : kindOf(*found);
}

std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<FolderEntry> entries;
    std::wstring pattern = longPath(folder);
    if (!pattern.ends_with(L'\\'))
        pattern += L'\\';
    pattern += L'*';
    // The search tells each entry's attributes, so only a link costs a call of its own.
    WIN32_FIND_DATAW found{};
    // FindExInfoBasic skips the short 8.3 names, and FIND_FIRST_EX_LARGE_FETCH asks for bigger
    // batches; both cut the cost of a large folder.
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        // A drive's root has no "." entry: an empty one lists nothing at all.
        if (failure != ERROR_FILE_NOT_FOUND)
            error.assign(int(failure), std::system_category());
        return entries;
    }
    do {
        const std::wstring_view name = found.cFileName;
        // In a do-while, continue jumps to the condition, so FindNextFileW still moves past these
        // two entries.
        if (name == L"." || name == L"..")
            continue;
        // dwReserved0 carries the reparse tag of a reparse point; it is passed beside the
        // attributes for isLink().
        const FileAttributes attributes{found.dwFileAttributes, found.dwReserved0};
        FolderEntry entry;
        entry.name = utf8Name(std::filesystem::path(name));
        entry.link = attributes.isLink();
        // A link whose target cannot be read comes out Other.
        entry.kind = entry.link ? followedKind(folder / name) : kindOf(attributes);
        // An entry marked either hidden or system counts as hidden.
        entry.hidden = (attributes.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    // GetLastError is read before FindClose can change it. ERROR_NO_MORE_FILES is the normal end;
    // any other code is a failure, and the entries gathered before it are still returned.
    const DWORD end = GetLastError();
    FindClose(search);
    if (end != ERROR_NO_MORE_FILES)
        error.assign(int(end), std::system_category());
    return entries;
}

std::optional<FileIdentity> entryIdentity(const std::filesystem::path& path)
{
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself and not its target, and
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened at all. Full sharing lets the open
    // succeed while others hold the file.
    const HANDLE handle = CreateFileW(longPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    FILE_BASIC_INFO times{};
    // Both queries must succeed; the handle is closed either way before the result is judged.
    const bool told = GetFileInformationByHandle(handle, &information)
        && GetFileInformationByHandleEx(handle, FileBasicInfo, &times, sizeof times);
    CloseHandle(handle);
    if (!told)
        return std::nullopt;
    // Joins two 32-bit halves: high 1 and low 5 give 4294967301.
    const auto joined = [](DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; };
    // Windows counts in 100 ns.
    return FileIdentity{information.dwVolumeSerialNumber, joined(information.nFileIndexHigh, information.nFileIndexLow),
                        joined(information.nFileSizeHigh, information.nFileSizeLow),
                        std::int64_t(times.ChangeTime.QuadPart) * 100};
}
