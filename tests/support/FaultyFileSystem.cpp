/*
 * Wraps the real file system so tests can make chosen operations fail. Every changing operation
 * calls change and every read calls read before handing over to RealFileSystem, so a fault thrown
 * there leaves the disk untouched; renameFolder with breakFlushes, and fillTemporary halfway, fail
 * only after part of the work is done. change keeps two counters: allChanges_ counts every change
 * and drives the full disk, while changes_ skips the undo area's bookkeeping unless
 * countBookkeeping is set, and drives failChange and crashAtChange. Listings are counted per
 * folder and can be denied.
 */
#include "support/FaultyFileSystem.h"

#include "support/GameFolder.h"

#include "core/files/NativeFile.h"
#include "core/base/Problem.h"

namespace fs = std::filesystem;

void FaultyFileSystem::change(const char* operation, const fs::path& file)
{
    // Every change is logged, by file name only, before any fault can throw, so failed attempts
    // appear in the log too.
    log_.push_back(std::string(operation) + " " + file.filename().string());
    const std::string_view needsRoom[] = {"Writing", "Copying", "Keeping", "Creating", "Appending"};
    // allChanges_ goes up on every call, and fullAt_ 0 turns the full disk off. For example, with
    // fillDiskAtChange(5), changes 1 to 4 pass and the fifth and every later one fail if they need
    // room; deleting, renaming, moving and removing never fail here.
    if (++allChanges_ >= fullAt_ && fullAt_ != 0 && std::ranges::find(needsRoom, std::string_view(operation)) != std::end(needsRoom))
        throw FileError(Problem{file, operation, "No space left on device"});
    // Bookkeeping returns before changes_ is raised, so it neither uses up a change number nor can
    // crash or fail.
    if (!countBookkeeping_ && isProgramBookkeeping(file))
        return;
    ++changes_;
    // A program that has crashed changes nothing more.
    if (crashAt_ != 0 && changes_ >= crashAt_)
        throw ProgramCrash{};
    // failChange_ hits one number only: failChange(3) fails the third counted change, and 0 never
    // matches because changes_ is already at least 1 here. A failing name hits every change of
    // that name.
    if (changes_ == failChange_ || (!failName_.empty() && file.filename() == failName_))
        throw FileError(Problem{file, operation, "injected failure"});
}

void FaultyFileSystem::read(const fs::path& file)
{
    // Only the file name is compared, not the full path; an empty failRead_ fails nothing.
    if (failRead_.empty() || file.filename() != failRead_)
        return;
    if (readError_)
        std::rethrow_exception(readError_);
    throw FileError(Problem{file, "Reading", "injected failure"});
}

std::string FaultyFileSystem::readFile(const fs::path& file)
{
    read(file);
    return RealFileSystem::readFile(file);
}

std::string FaultyFileSystem::readAt(const fs::path& file, std::uint64_t offset, std::size_t count)
{
    read(file);
    return RealFileSystem::readAt(file, offset, count);
}

std::vector<FolderEntry> FaultyFileSystem::list(const fs::path& folder)
{
    // Counted before the denial, so denied listings count too.
    ++listings_[folder];
    if (!deniedListing_.empty() && folder == deniedListing_)
        throw FileError(Problem{folder, "Listing", std::make_error_code(std::errc::permission_denied).message()});
    return RealFileSystem::list(folder);
}

int FaultyFileSystem::listings(const fs::path& folder) const
{
    const auto found = listings_.find(folder);
    // An unlisted folder counts as 0 without being added to the map.
    return found == listings_.end() ? 0 : found->second;
}

void FaultyFileSystem::writeFile(const fs::path& file, std::string_view bytes)
{
    change("Writing", file);
    RealFileSystem::writeFile(file, bytes);
}

void FaultyFileSystem::writePrivateFile(const fs::path& file, std::string_view bytes)
{
    change("Writing", file);
    RealFileSystem::writePrivateFile(file, bytes);
}

void FaultyFileSystem::copyFile(const fs::path& from, const fs::path& to)
{
    change("Copying", to);
    RealFileSystem::copyFile(from, to);
}

void FaultyFileSystem::removeFile(const fs::path& file)
{
    change("Deleting", file);
    RealFileSystem::removeFile(file);
}

void FaultyFileSystem::renameFolder(const fs::path& from, const fs::path& to)
{
    change("Renaming", from);
    RealFileSystem::renameFolder(from, to);
    // The rename has already happened when this throws, so the folder stands at its new name;
    // bookkeeping renames never fail this way.
    if (breakFlushes_ && !isProgramBookkeeping(from))
        throw FileError(Problem{from.parent_path(), "Saving to the disk", "injected failure"});
}

void FaultyFileSystem::moveFile(const fs::path& from, const fs::path& to)
{
    change("Moving", from);
    RealFileSystem::moveFile(from, to);
}

void FaultyFileSystem::keepCopy(const fs::path& file, const fs::path& copy)
{
    change("Keeping", copy);
    RealFileSystem::keepCopy(file, copy);
}

void FaultyFileSystem::makeFolder(const fs::path& folder)
{
    change("Creating", folder);
    RealFileSystem::makeFolder(folder);
}

void FaultyFileSystem::removeFolder(const fs::path& folder)
{
    change("Removing", folder);
    RealFileSystem::removeFolder(folder);
}

void FaultyFileSystem::appendToFile(const fs::path& file, std::string_view bytes)
{
    change("Appending", file);
    RealFileSystem::appendToFile(file, bytes);
}

void FaultyFileSystem::fillTemporary(OutputFile& temporary, std::string_view bytes)
{
    // The chosen exception is thrown before any byte reaches the temporary file.
    if (writeError_)
        std::rethrow_exception(writeError_);
    if (halfway_) {
        // Half the bytes, rounded down, are written first: of 11 bytes, 5 reach the file before
        // the throw.
        RealFileSystem::fillTemporary(temporary, bytes.substr(0, bytes.size() / 2));
        throw FileError(Problem{temporary.path(), "Writing", "injected failure: the disk is full"});
    }
    RealFileSystem::fillTemporary(temporary, bytes);
}

void FaultyFileSystem::replaceWithTemporary(const fs::path& temporary, const fs::path& file)
{
    // Throws before the real replace, so the file keeps its old content.
    if (breakRenames_)
        throw FileError(Problem{file, "Replacing", "injected failure: the file is in use"});
    RealFileSystem::replaceWithTemporary(temporary, file);
}
