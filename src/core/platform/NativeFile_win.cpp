/*
 * Reads and writes files through Win32 handles, turning each failure into a FileError whose
 * Problem carries the path, the operation and the system's message. InputFile opens a path without
 * following links, refuses links, folders and devices, and then reads at given offsets. OutputFile
 * creates only new files, or appends, writes in chunks, and flushes each file as it closes, which
 * is why the folder and file system syncs here do nothing. Handles are held as intptr_t, with -1
 * meaning none.
 */
#include "core/platform/NativeFile.h"

#include "core/platform/Problem.h"

#include <algorithm>
#include <string>

#include <windows.h>

namespace {

// FormatMessageW allocates the text itself, hence the cast of &text. When it finds no message,
// "system error N" stays. Trailing newlines, returns and periods are stripped so the text fits
// inside a sentence: "Access is denied.\r\n" becomes "Access is denied".
std::string messageOf(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = "system error " + std::to_string(error);
    if (length > 0) {
        // The first call measures the UTF-8 size and the second fills the buffer.
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
        message.assign(std::size_t(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, int(length), message.data(), size, nullptr, nullptr);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
            message.pop_back();
    }
    LocalFree(text);
    return message;
}

[[noreturn]] void fail(const std::filesystem::path& file, const char* operation, DWORD error)
{
    throw FileError(Problem{file, operation, messageOf(error)});
}

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

bool isReparsePoint(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

} // namespace

InputFile::InputFile(const std::filesystem::path& file) : path_(file)
{
    // Opening the reparse point itself shows a link or junction instead of following it.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing file or path gets a plain message instead of the system's text.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            throw FileError(Problem{file, "Reading", "the file does not exist"});
        fail(file, "Reading", error);
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information))
        fail(file, "Reading", GetLastError());
    if (isReparsePoint(information.dwFileAttributes))
        throw FileError(Problem{file, "Reading", "this is a link, not a file"});
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw FileError(Problem{file, "Reading", "this is a folder, not a file"});
    if (GetFileType(handle) != FILE_TYPE_DISK)
        throw FileError(Problem{file, "Reading", "this is a device, not a regular file; it is not read"});
    // The size is given in two 32-bit halves.
    size_ = (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    // Only the read-only attribute is mapped, and only to owner bits.
    permissions_ = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0
        ? std::filesystem::perms::owner_read
        : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
}

InputFile::~InputFile()
{
    if (handle_ != -1)
        CloseHandle(handleOf(handle_));
}

bool InputFile::isLink(const std::filesystem::path& path)
{
    return isReparsePoint(GetFileAttributesW(path.c_str()));
}

std::size_t InputFile::readAt(std::uint64_t offset, char* into, std::size_t count)
{
    std::size_t done = 0;
    // ReadFile may return fewer bytes than asked, so reads repeat. Chunks of at most 1 GiB fit a
    // DWORD. The offset is split into 32-bit halves: 5 GiB, 0x140000000, gives OffsetHigh 1 and
    // Offset 0x40000000.
    while (done < count) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = DWORD(position & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(position >> 32);
        const DWORD chunk = DWORD(std::min<std::size_t>(count - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handleOf(handle_), into + done, chunk, &got, &at)) {
            const DWORD error = GetLastError();
            // Reaching the end stops the loop, so fewer than count bytes come back.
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
    // The file is made read-only when owner_write is absent.
    const bool readOnly = (permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
    // CREATE_NEW fails when anything, a link included, already has the name.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail(file, "Creating", GetLastError());
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

OutputFile::OutputFile(std::filesystem::path file, std::intptr_t handle) : path_(std::move(file)), handle_(handle) {}

// The moved-from object is marked -1 so that only one destructor closes the handle.
OutputFile::OutputFile(OutputFile&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_)
{
    other.handle_ = -1;
}

// OPEN_ALWAYS creates the file or opens the existing one, and FILE_APPEND_DATA puts every write at
// the end. With FILE_FLAG_OPEN_REPARSE_POINT, a link at the name is opened itself rather than
// followed. A handle that is not a disk file is closed before the throw.
OutputFile OutputFile::forAppending(const std::filesystem::path& file)
{
    const HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail(file, "Writing", GetLastError());
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        throw FileError(Problem{file, "Writing", "this is not a regular file"});
    }
    return OutputFile(file, reinterpret_cast<std::intptr_t>(handle));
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
        // WriteFile may put fewer bytes than the chunk, so the view advances only by what was put.
        bytes.remove_prefix(put);
    }
}

void OutputFile::copyFrom(InputFile& source)
{
    // Copies from offset 0 in 1 MiB pieces until a read returns nothing.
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
    // handle_ is cleared before CloseHandle, so the destructor will not close it again even when
    // this throws. If sync throws instead, the handle is kept and the destructor closes it.
    const HANDLE handle = handleOf(handle_);
    handle_ = -1;
    if (!CloseHandle(handle))
        fail(path_, "Writing", GetLastError());
}

void syncFolder(const std::filesystem::path&)
{
    // NTFS makes a completed rename durable in its journal.
}

void syncFileSystemOf(const std::filesystem::path&)
{
    // Each copy was flushed as it was closed.
}
