/*
 * Reads and writes files on Windows through handles kept as integers. InputFile opens an existing
 * disk file for shared reading, refusing links, folders and devices, and reads it at given
 * offsets. OutputFile creates a new file or appends to an existing one, writes in chunks and
 * flushes the file as it closes. replaceFile and deleteFile lift a read-only mark for their change
 * and put it back when the change fails. Every failure throws FileError, with the system's words
 * for the error or a reason of the program's own.
 */
#include "core/files/NativeFile.h"

#include "core/base/Problem.h"
#include "core/files/WindowsFile.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

// Never returns, so the error text comes from GetLastError read by the caller before any other
// call can overwrite it.
[[noreturn]] void fail(const std::filesystem::path& file, const char* operation, DWORD error)
{
    throw FileError(Problem{file, operation, systemMessage(error)});
}

// For what the program turns down itself: the reason is given in its own words instead of a system
// error code.
[[noreturn]] void refuse(const std::filesystem::path& file, const char* operation, const std::string& reason)
{
    throw FileError(Problem{file, operation, reason});
}

// The classes hold the handle as an integer, with -1 meaning none; this casts it back for the API.
HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Others may read, write, rename and remove a file while it is read, as on Linux.
Handle openForReading(const std::filesystem::path& file, DWORD flags)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder open too, so that the caller can tell it is a
    // folder and say so; on failure the Handle holds INVALID_HANDLE_VALUE, which callers test.
    return Handle(CreateFileW(longPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr),
                  CloseHandle);
}

// Asks the open handle rather than the path, so the answer describes exactly what was opened.
FileAttributes attributesOf(HANDLE handle, const std::filesystem::path& file, const char* operation)
{
    FILE_ATTRIBUTE_TAG_INFO information{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &information, sizeof information))
        fail(file, operation, GetLastError());
    return {information.FileAttributes, information.ReparseTag};
}

} // namespace

InputFile::InputFile(const std::filesystem::path& file) : path_(file)
{
    // The reparse point itself is opened, so that a link or junction shows instead of being
    // followed; a reparse point that only keeps the contents elsewhere is opened again as a file.
    Handle handle = openForReading(file, FILE_FLAG_OPEN_REPARSE_POINT);
    if (handle.get() != INVALID_HANDLE_VALUE) {
        const FileAttributes opened = attributesOf(handle.get(), file, "Reading");
        if (opened.isLink())
            refuse(file, "Reading", "this is a link, not a file");
        // Opening again without FILE_FLAG_OPEN_REPARSE_POINT makes reads return the contents
        // instead of the reparse data.
        if ((opened.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            handle = openForReading(file, 0);
    }
    // Also reached when the second open, of a non-link reparse point, fails.
    if (handle.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing folder on the way counts as a missing file too.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            refuse(file, "Reading", "the file does not exist");
        fail(file, "Reading", error);
    }
    if (attributesOf(handle.get(), file, "Reading").isFolder())
        refuse(file, "Reading", "this is a folder, not a file");
    if (GetFileType(handle.get()) != FILE_TYPE_DISK)
        refuse(file, "Reading", "this is a device, not a regular file; it is not read");
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle.get(), &information))
        fail(file, "Reading", GetLastError());
    // The size comes in two 32-bit halves: high 1 and low 16 give 4294967312 bytes.
    size_ = (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    // Only the read-only mark is carried over, and only as owner bits.
    permissions_ = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0
        ? std::filesystem::perms::owner_read
        : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    // Released only after every check, so any throw above closes the handle through Handle.
    handle_ = reinterpret_cast<std::intptr_t>(handle.release());
}

InputFile::~InputFile()
{
    if (handle_ != -1)
        CloseHandle(handleOf(handle_));
}

// Looks at the entry itself without following it, so a link is reported even when its target is
// missing.
bool InputFile::isLink(const std::filesystem::path& path)
{
    const std::optional<FileAttributes> found = attributesAt(path, false);
    return found && found->isLink();
}

// Each read names its own offset through OVERLAPPED, so no shared file position is used; the
// result is below count only when the end of the file is reached.
std::size_t InputFile::readAt(std::uint64_t offset, char* into, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        // An offset of 5 GiB, 0x140000000, gives Offset 0x40000000 and OffsetHigh 1.
        at.Offset = DWORD(position & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(position >> 32);
        // ReadFile takes a DWORD count, so each read asks for at most 1 GiB: 3 GiB takes three
        // reads.
        const DWORD chunk = DWORD(std::min<std::size_t>(count - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handleOf(handle_), into + done, chunk, &got, &at)) {
            const DWORD error = GetLastError();
            // A read at or past the end can fail with this code; it is taken as the end, not as an
            // error.
            if (error == ERROR_HANDLE_EOF)
                break;
            fail(path_, "Reading", error);
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

OutputFile::OutputFile(const std::filesystem::path& file, std::filesystem::perms permissions) : path_(file)
{
    // Without owner_write the new file is created read-only.
    const bool readOnly = (permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
    // CREATE_NEW fails when anything, a link included, already has the name in any letter case.
    const HANDLE handle = CreateFileW(longPath(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail(file, "Creating", GetLastError());
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

OutputFile::OutputFile(std::filesystem::path file, std::intptr_t handle) : path_(std::move(file)), handle_(handle) {}

OutputFile::OutputFile(OutputFile&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_)
{
    // The moved-from object no longer closes the handle it gave away.
    other.handle_ = -1;
}

OutputFile OutputFile::forAppending(const std::filesystem::path& file)
{
    // OPEN_ALWAYS creates the file when missing; FILE_APPEND_DATA sends every write to the end;
    // FILE_READ_ATTRIBUTES is needed by attributesOf; others may only read meanwhile.
    Handle handle(CreateFileW(longPath(file).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, FILE_SHARE_READ,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                  CloseHandle);
    if (handle.get() == INVALID_HANDLE_VALUE)
        fail(file, "Writing", GetLastError());
    // Never through a link: the link itself was opened.
    const FileAttributes opened = attributesOf(handle.get(), file, "Writing");
    if (opened.isLink() || opened.isFolder() || GetFileType(handle.get()) != FILE_TYPE_DISK)
        refuse(file, "Writing", "this is not a regular file");
    return OutputFile(file, reinterpret_cast<std::intptr_t>(handle.release()));
}

OutputFile::~OutputFile()
{
    if (handle_ != -1)
        CloseHandle(handleOf(handle_));
}

void OutputFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD put = 0;
        if (!WriteFile(handleOf(handle_), bytes.data(), chunk, &put, nullptr))
            fail(path_, "Writing", GetLastError());
        // WriteFile may write less than asked; the rest is written on the next turn.
        bytes.remove_prefix(put);
    }
}

void OutputFile::copyFrom(InputFile& source)
{
    // Copies in 1 MiB pieces from offset 0 until readAt returns nothing.
    std::string buffer(std::size_t(1) << 20, '\0');
    std::uint64_t from = 0;
    for (;;) {
        const std::size_t got = source.readAt(from, buffer.data(), buffer.size());
        if (got == 0)
            break;
        write(std::string_view(buffer.data(), got));
        from += got;
    }
}

void OutputFile::sync()
{
    if (!FlushFileBuffers(handleOf(handle_)))
        fail(path_, "Saving to the disk", GetLastError());
}

void OutputFile::close()
{
    // Windows has no flush of a whole file system, so each file is made durable as it closes.
    sync();
    const HANDLE handle = handleOf(handle_);
    // Cleared before closing, so the destructor never closes the handle a second time, even when
    // CloseHandle fails and this throws.
    handle_ = -1;
    if (!CloseHandle(handle))
        fail(path_, "Writing", GetLastError());
}

namespace {

// Windows refuses to replace or remove a read-only file, where Linux asks only the folder: the
// mark is taken off for the change and put back when the change fails.
template <typename Change>
bool changeEvenIfReadOnly(const std::wstring& file, Change change)
{
    const DWORD before = GetFileAttributesW(file.c_str());
    // When the attributes cannot be read, the change is still tried as if the file were not
    // read-only.
    const bool readOnly = before != INVALID_FILE_ATTRIBUTES && (before & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly && !SetFileAttributesW(file.c_str(), before & ~DWORD(FILE_ATTRIBUTE_READONLY)))
        return false;
    if (change())
        return true;
    // Saved before the mark is put back, so the caller reads the error of the change itself.
    const DWORD error = GetLastError();
    if (readOnly)
        SetFileAttributesW(file.c_str(), before);
    SetLastError(error);
    return false;
}

} // namespace

void replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& file)
{
    const std::wstring from = longPath(temporary);
    const std::wstring to = longPath(file);
    const DWORD replaced = GetFileAttributesW(to.c_str());
    // Hidden and system marks of the file being replaced are put on the temporary, so the file
    // keeps them once the temporary takes its place.
    const DWORD marks = replaced == INVALID_FILE_ATTRIBUTES ? 0 : replaced & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (marks != 0 && !SetFileAttributesW(from.c_str(), GetFileAttributesW(from.c_str()) | marks))
        fail(file, "Replacing", GetLastError());
    if (!changeEvenIfReadOnly(to, [&] {
            // MOVEFILE_WRITE_THROUGH returns only when the move has reached the disk.
            return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }))
        fail(file, "Replacing", GetLastError());
}

std::filesystem::path systemPath(const std::filesystem::path& path)
{
    return longPath(path);
}

void deleteFile(const std::filesystem::path& file)
{
    const std::wstring name = longPath(file);
    // A missing file is refused in plain words before anything is changed.
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES)
        refuse(file, "Deleting", "the file does not exist");
    // A link to a folder is a folder to the system: removing it removes the link, never the folder.
    const std::optional<FileAttributes> found = attributesAt(file, false);
    const bool folderLink = found && found->isLink() && found->isFolder();
    if (!changeEvenIfReadOnly(name, [&] {
            return (folderLink ? RemoveDirectoryW(name.c_str()) : DeleteFileW(name.c_str())) != 0;
        }))
        fail(file, "Deleting", GetLastError());
}

void syncFolder(const std::filesystem::path&)
{
    // NTFS makes a completed rename durable in its journal.
}

void syncFileSystemOf(const std::filesystem::path&)
{
    // Each copy was flushed as it was closed.
}
