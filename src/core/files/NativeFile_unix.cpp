/*
 * Wraps POSIX descriptors in InputFile and OutputFile, turning failures into FileError through
 * fail(), which adds strerror's text, or refuse(), which gives a reason of its own. Files are
 * opened with O_NOFOLLOW and judged by fstat on the open descriptor, so what is checked is what
 * was opened. Reads use pread at given offsets, writes loop until every byte is out, and copies
 * try copy_file_range before falling back to reads through a buffer. Rename, delete and the
 * flushes of a folder or its whole file system sit beside them.
 */
#include "core/files/NativeFile.h"

#include "core/base/Problem.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const char* operation, int error)
{
    throw FileError(Problem{file, operation, std::strerror(error)});
}

[[noreturn]] void refuse(const std::filesystem::path& file, const char* operation, const std::string& reason)
{
    throw FileError(Problem{file, operation, reason});
}

std::string whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return "this is a folder, not a file";
    if (S_ISFIFO(mode))
        return "this is a FIFO (a named pipe), not a regular file; it is not read";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "this is a device, not a regular file; it is not read";
    if (S_ISSOCK(mode))
        return "this is a socket, not a regular file; it is not read";
    return "this is not a regular file; it is not read";
}

// handle_ is stored as intptr_t; here it is always a descriptor, and -1 means none.
int descriptor(std::intptr_t handle)
{
    return int(handle);
}

} // namespace

InputFile::InputFile(const std::filesystem::path& file) : path_(file)
{
    // Non-blocking, so that a FIFO planted under a game file's name cannot hang the program.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // With O_NOFOLLOW, ELOOP means the last component is a link, which isLink() lets the
        // caller confirm.
        if (error == ENOENT)
            refuse(file, "Reading", "the file does not exist");
        if (error == ELOOP)
            refuse(file, "Reading", "this is a link, not a file");
        fail(file, "Reading", error);
    }
    // A constructor that throws runs no destructor, so each failure below closes the descriptor
    // itself and resets handle_.
    handle_ = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        handle_ = -1;
        refuse(file, "Reading", std::string("its size cannot be read: ") + std::strerror(error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        handle_ = -1;
        refuse(file, "Reading", whatItIs(status.st_mode));
    }
    size_ = std::uint64_t(status.st_size);
    // Keeps the permission bits with set-id and sticky bits, dropping the file type: 0100644 gives
    // 0644.
    permissions_ = std::filesystem::perms(status.st_mode & 07777);
}

InputFile::~InputFile()
{
    if (handle_ >= 0)
        ::close(descriptor(handle_));
}

bool InputFile::isLink(const std::filesystem::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::size_t InputFile::readAt(std::uint64_t offset, char* into, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        // pread leaves the file offset alone, so no seek is needed; a short read resumes where it
        // stopped, and only a zero return, the end of the file, ends the loop early.
        const ssize_t got = ::pread(descriptor(handle_), into + done, count - done, off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(path_, "Reading", errno);
        }
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return done;
}

OutputFile::OutputFile(const std::filesystem::path& file, std::filesystem::perms permissions) : path_(file)
{
    // O_EXCL with O_CREAT fails if anything, a link included, already has the name; fchmod then
    // sets the wanted bits exactly, as it is not subject to the umask.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        fail(file, "Creating", errno);
    handle_ = fd;
    // Set on the file just created, never through a name that might lead elsewhere.
    if (::fchmod(fd, mode_t(permissions) & 07777) != 0)
        fail(file, "Setting the permissions of", errno);
}

OutputFile::OutputFile(std::filesystem::path file, std::intptr_t handle) : path_(std::move(file)), handle_(handle) {}

OutputFile::OutputFile(OutputFile&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_)
{
    other.handle_ = -1;
}

OutputFile OutputFile::forAppending(const std::filesystem::path& file)
{
    // Without O_EXCL an existing file is opened; the fstat below refuses anything under the name
    // that is not a regular file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        fail(file, "Writing", errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuse(file, "Writing", "this is not a regular file");
    }
    return OutputFile(file, fd);
}

OutputFile::~OutputFile()
{
    if (handle_ >= 0)
        ::close(descriptor(handle_));
}

void OutputFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(descriptor(handle_), bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(path_, "Writing", errno);
        }
        // A partial write drops only what went out and loops on the rest.
        bytes.remove_prefix(std::size_t(put));
    }
}

void OutputFile::copyFrom(InputFile& source)
{
    // copy_file_range lets the kernel copy (or share blocks) without passing the data through
    // the program; a file system that cannot do it gets a plain read and write.
    std::uint64_t left = source.size();
    // from advances with each copy_file_range call, so the fallback resumes at the first byte not
    // yet copied.
    loff_t from = 0;
    while (left > 0) {
        const ssize_t copied = ::copy_file_range(descriptor(source.handle_), &from, descriptor(handle_), nullptr,
                                                 std::size_t(left), 0);
        if (copied < 0) {
            if (errno == EINTR)
                continue;
            // These codes mean the kernel cannot copy between these two files, as across file
            // systems; the plain copy takes over.
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                break;
            fail(path_, "Copying", errno);
        }
        // Zero means the source ended before its recorded size; the fallback then reads on to the
        // real end.
        if (copied == 0)
            break;
        left -= std::uint64_t(copied);
    }
    // The kernel copied it all: no buffer to fill (a megabyte cleared per file costs more than
    // the copy of a small one), no read to make.
    if (left == 0)
        return;
    // Copies in steps of 1 << 20 bytes until readAt returns nothing, so bytes past the recorded
    // size are copied too.
    std::string buffer(std::size_t(1) << 20, '\0');
    for (;;) {
        const std::size_t got = source.readAt(std::uint64_t(from), buffer.data(), buffer.size());
        if (got == 0)
            break;
        write(std::string_view(buffer.data(), got));
        from += loff_t(got);
    }
}

void OutputFile::sync()
{
    if (::fsync(descriptor(handle_)) != 0)
        fail(path_, "Saving to the disk", errno);
}

void OutputFile::close()
{
    // handle_ is cleared first, so a failing close is not tried again by the destructor.
    const int fd = descriptor(handle_);
    handle_ = -1;
    if (::close(fd) != 0)
        fail(path_, "Writing", errno);
}

void replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& file)
{
    std::error_code error;
    // rename replaces an existing file of that name in one step.
    std::filesystem::rename(temporary, file, error);
    if (error)
        refuse(file, "Replacing", error.message());
}

void deleteFile(const std::filesystem::path& file)
{
    std::error_code error;
    // remove returns false without an error only when nothing was there.
    if (!std::filesystem::remove(file, error) && !error)
        refuse(file, "Deleting", "the file does not exist");
    if (error)
        refuse(file, "Deleting", error.message());
}

namespace {

// Runs a flush (fsync, syncfs) on an open folder.
void flushFolder(const std::filesystem::path& folder, int (*flush)(int))
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the player may write in but not read cannot be opened to flush it: what was
    // changed in it stands, as durable as the system keeps it, and is no failure.
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        return;
    if (fd < 0)
        fail(folder, "Saving to the disk", errno);
    // errno is saved before close can change it.
    const int result = flush(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        fail(folder, "Saving to the disk", error);
}

} // namespace

std::filesystem::path systemPath(const std::filesystem::path& path)
{
    // Linux paths need no mark to pass any length.
    return path;
}

void syncFolder(const std::filesystem::path& folder)
{
    // fsync on a folder's descriptor makes its entries, new names and renames, durable.
    flushFolder(folder, ::fsync);
}

void syncFileSystemOf(const std::filesystem::path& folder)
{
    // syncfs flushes the whole file system that holds the open folder in one call.
    flushFolder(folder, ::syncfs);
}
