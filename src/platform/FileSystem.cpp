/*
 * Implements FileSystem on the real disk with std::filesystem and file streams, turning every
 * failure into a FileError that carries the path, the operation and the reason. A write, or a copy
 * over an existing file, goes to a hidden temporary beside the file. The temporary is renamed over
 * the file only when it is complete, and removed on any failure. A folder rename refuses to
 * overwrite anything.
 */
#include "platform/FileSystem.h"

#include "platform/Problem.h"

#include <fstream>
#include <system_error>

namespace {

[[noreturn]] void fail(const fs::path& file, const char* operation, const std::string& reason)
{
    throw FileError(Problem{file, operation, reason});
}

std::string reasonOf(const std::error_code& error)
{
    return error.message();
}

std::ifstream openForReading(const fs::path& file, const char* operation)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code error;
        // Tells a missing file apart from one that cannot be opened; if existence cannot be
        // checked, the file is reported as missing.
        const bool there = fs::exists(file, error);
        fail(file, operation, there ? "the file cannot be opened" : "the file does not exist");
    }
    return in;
}

} // namespace

std::string RealFileSystem::readFile(const fs::path& file)
{
    std::error_code error;
    if (fs::is_directory(file, error))
        fail(file, "Reading", "this is a folder, not a file");
    std::ifstream in = openForReading(file, "Reading");
    std::string bytes(std::size_t(fs::file_size(file, error)), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // The read must match the reported size exactly and then be at the end, so a file that grew or
    // shrank while being read is refused.
    if (error || in.gcount() != std::streamsize(bytes.size()) || in.peek() != std::ifstream::traits_type::eof())
        fail(file, "Reading", "the file changed or could not be read to its end");
    return bytes;
}

std::string RealFileSystem::readAt(const fs::path& file, std::uint64_t offset, std::size_t count)
{
    std::ifstream in = openForReading(file, "Reading");
    // A range past the end gives fewer bytes rather than an error. For example, a 10-byte file
    // read at offset 8 for 4 bytes gives 2.
    in.seekg(std::streamoff(offset));
    std::string bytes(count, '\0');
    in.read(bytes.data(), std::streamsize(count));
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

std::uint64_t RealFileSystem::fileSize(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        fail(file, "Measuring", reasonOf(error));
    return size;
}

fs::path RealFileSystem::temporaryFor(const fs::path& file)
{
    // For example, "eaw.ini" gets ".eaw.ini.velk-tmp" in the same folder, so the final rename
    // stays within one folder.
    return file.parent_path() / ("." + file.filename().string() + ".velk-tmp");
}

void RealFileSystem::writeFile(const fs::path& file, std::string_view bytes)
{
    const fs::path temporary = temporaryFor(file);
    try {
        fillTemporary(temporary, bytes);
        // Permissions are copied before the rename, so the replaced file keeps them from the
        // moment it appears.
        keepPermissions(file, temporary);
        replaceWithTemporary(temporary, file);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void RealFileSystem::copyFile(const fs::path& from, const fs::path& to)
{
    // With nothing to protect at the destination the copy goes there directly; a failed copy is
    // removed again, so no half-copied file stays either way.
    std::error_code error;
    // symlink_status counts a dangling link as present, so the copy goes through a temporary
    // instead of through the link.
    if (!fs::exists(fs::symlink_status(to, error))) {
        try {
            copyToTemporary(from, to);
        } catch (...) {
            // Removes whatever part of the copy reached the destination before rethrowing.
            fs::remove(to, error);
            throw;
        }
        return;
    }
    const fs::path temporary = temporaryFor(to);
    try {
        copyToTemporary(from, temporary);
        replaceWithTemporary(temporary, to);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void RealFileSystem::keepPermissions(const fs::path& file, const fs::path& temporary)
{
    // A rewritten eaw.exe must stay executable, a read-only file read-only.
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // A file that does not exist yet leaves the temporary with default permissions.
    if (!error && fs::exists(status))
        fs::permissions(temporary, status.permissions(), error);
}

void RealFileSystem::fillTemporary(const fs::path& temporary, std::string_view bytes)
{
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        fail(temporary, "Writing", "the file cannot be created");
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing before the check makes a failed final flush count as a failed write.
    out.close();
    if (!out)
        fail(temporary, "Writing", "the disk did not take the whole file");
}

void RealFileSystem::copyToTemporary(const fs::path& from, const fs::path& temporary)
{
    std::error_code error;
    if (!fs::is_regular_file(from, error))
        fail(from, "Copying", "the file does not exist");
    // overwrite_existing replaces a temporary that an earlier failed run may have left behind.
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (error)
        fail(from, "Copying", reasonOf(error));
}

void RealFileSystem::replaceWithTemporary(const fs::path& temporary, const fs::path& file)
{
    std::error_code error;
    // Refuses a folder at the target before the rename can act on it.
    if (fs::is_directory(file, error))
        fail(file, "Replacing", "a folder of that name is in the way");
    fs::rename(temporary, file, error);
    if (error)
        fail(file, "Replacing", reasonOf(error));
}

void RealFileSystem::removeFile(const fs::path& file)
{
    std::error_code error;
    // remove() answers false without an error when nothing was there, and that case is reported as
    // a missing file.
    if (!fs::remove(file, error) && !error)
        fail(file, "Deleting", "the file does not exist");
    if (error)
        fail(file, "Deleting", reasonOf(error));
}

void RealFileSystem::renameFolder(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (!fs::is_directory(from, error))
        fail(from, "Renaming", "the folder does not exist");
    // Anything at the target, even a dangling link, stops the rename, because fs::rename could
    // otherwise replace an existing file or empty folder.
    if (fs::exists(fs::symlink_status(to, error)))
        fail(to, "Renaming", "something of that name exists already");
    fs::rename(from, to, error);
    if (error)
        fail(from, "Renaming", reasonOf(error));
}
