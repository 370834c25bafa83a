#include "core/files/FileSystem.h"

#include "core/files/FolderListing.h"
#include "core/files/NativeFile.h"
#include "core/base/Problem.h"
#include "core/files/ResolvedPath.h"

#include <charconv>
#include <new>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporarySuffix = ".velk-tmp";
constexpr const char* readOutside = "it lies outside the game folder once links are resolved; it is not read";
constexpr const char* changedOutside =
    "it lies outside the game folder once links are resolved; nothing is changed there";

[[noreturn]] void fail(const fs::path& file, const char* operation, const std::string& reason)
{
    throw FileError(Problem{file, operation, reason});
}

// Runs one file operation; whatever the system or the library throws becomes a FileError that
// names the file, so that one file's trouble never ends more than its own operation.
template <typename Operation>
auto guarded(const fs::path& file, const char* operation, Operation run)
{
    try {
        return run();
    } catch (const FileError&) {
        throw;
    } catch (const std::bad_alloc&) {
        fail(file, operation, "there is not enough memory for it");
    } catch (const std::exception& error) {
        fail(file, operation, error.what());
    }
}

std::string tooLarge(std::uint64_t size)
{
    return "the file holds " + std::to_string(size) + " bytes, more than any file of the game or of a scenario ("
        + std::to_string(FileSystem::largestFile) + ")";
}

// 64 random bits in base 36: a name no other process picks beside the same file.
std::string randomText()
{
    thread_local std::random_device source;
    const std::uint64_t value = (std::uint64_t(source()) << 32) | source();
    char text[16];
    return std::string(text, std::to_chars(std::begin(text), std::end(text), value, 36).ptr);
}

fs::path temporaryBeside(const fs::path& file)
{
    fs::path name(".");
    name += file.filename();
    name += ".";
    name += randomText();
    name += temporarySuffix;
    return file.parent_path() / name;
}

// A link to a folder is not one: it is replaced or removed itself, never what it leads to.
bool isFolder(const fs::path& path, bool followLinks = false)
{
    return entryKind(path, followLinks) == FolderEntry::Kind::Folder;
}

// Removes what is left of a temporary or half-made file, read-only or not.
void removeLeftover(const fs::path& file)
{
    try {
        deleteFile(file);
    } catch (const FileError&) {
        // A leftover that cannot be removed hides nothing: the failure before it is what is told.
    }
}

// Why the fence refuses a folder: what kept it from being resolved (a path too long for the
// system, a folder on the way that cannot be searched), else that it lies outside.
std::string refusalOf(const fs::path& folder, const char* outside)
{
    const std::error_code why = whyUnresolved(folder);
    return why ? why.message() : outside;
}

} // namespace

bool RealFileSystem::isTemporaryName(std::string_view name)
{
    return name.starts_with('.') && name.ends_with(temporarySuffix);
}

void FileSystem::confine(const fs::path& gameFolder, const fs::path& store, const fs::path& settings)
{
    fence_ = Fence(gameFolder, store, settings);
    fence_.keepAnswers(passes_ > 0);
}

void FileSystem::confineAs(const FileSystem& other)
{
    fence_ = other.fence_;
    fence_.keepAnswers(passes_ > 0);
}

FileSystem::FencePass::FencePass(FileSystem& files) : files_(files)
{
    if (files_.passes_++ == 0)
        files_.fence_.keepAnswers(true);
}

FileSystem::FencePass::~FencePass()
{
    if (--files_.passes_ == 0)
        files_.fence_.keepAnswers(false);
}

void FileSystem::requireWritable(const fs::path& path, const char* operation)
{
    if (!fence().mayChange(path))
        fail(path, operation, refusalOf(path.parent_path(), changedOutside));
}

void RealFileSystem::requireReadableFolder(const fs::path& folder, const char* operation)
{
    if (!fence().mayReadIn(folder))
        fail(folder, operation, refusalOf(folder, readOutside));
}

fs::path RealFileSystem::readablePath(const fs::path& file, const char* operation)
{
    if (!fence().mayRead(file))
        fail(file.parent_path(), operation, refusalOf(file.parent_path(), readOutside));
    if (!InputFile::isLink(file))
        return file;
    std::error_code error;
    const fs::path target = canonicalPath(file, error);
    if (error)
        fail(file, operation, "it is a link that leads nowhere, or round in a circle");
    if (!fence().mayFollow(file))
        fail(file, operation, "it is a link that leads outside the game folder; it is not read");
    return target;
}

std::string RealFileSystem::readFile(const fs::path& file)
{
    return guarded(file, "Reading", [&] {
        InputFile in(readablePath(file, "Reading"));
        if (in.size() > largestFile)
            fail(file, "Reading", tooLarge(in.size()));
        std::string bytes(std::size_t(in.size()), '\0');
        // One byte more than the size shows a file that grew while it was read.
        char extra = 0;
        if (in.readAt(0, bytes.data(), bytes.size()) != bytes.size() || in.readAt(in.size(), &extra, 1) != 0)
            fail(file, "Reading", "the file changed while it was read");
        return bytes;
    });
}

std::string RealFileSystem::readAt(const fs::path& file, std::uint64_t offset, std::size_t count)
{
    return guarded(file, "Reading", [&] {
        InputFile in(readablePath(file, "Reading"));
        const std::uint64_t available = offset < in.size() ? in.size() - offset : 0;
        std::string bytes(std::size_t(std::min<std::uint64_t>(count, available)), '\0');
        bytes.resize(in.readAt(offset, bytes.data(), bytes.size()));
        return bytes;
    });
}

std::uint64_t RealFileSystem::fileSize(const fs::path& file)
{
    return guarded(file, "Measuring", [&] { return InputFile(readablePath(file, "Measuring")).size(); });
}

namespace {

class OpenedSource : public SourceFile {
public:
    explicit OpenedSource(const fs::path& file) : in_(file) {}
    std::uint64_t size() const override { return in_.size(); }
    std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) override
    {
        return in_.readAt(offset, into, count);
    }

private:
    InputFile in_;
};

} // namespace

std::unique_ptr<SourceFile> RealFileSystem::openSource(const fs::path& file)
{
    // InputFile opens without following a link at the name, and only a regular file.
    return guarded(file, "Reading", [&] { return std::unique_ptr<SourceFile>(std::make_unique<OpenedSource>(file)); });
}

std::vector<FolderEntry> RealFileSystem::list(const fs::path& folder)
{
    return guarded(folder, "Listing", [&] {
        requireReadableFolder(folder, "Listing");
        std::error_code error;
        std::vector<FolderEntry> entries = listFolder(folder, error);
        if (error)
            fail(folder, "Listing", error.message());
        fence().learn(folder, entries);
        return entries;
    });
}

std::optional<FolderEntry::Kind> RealFileSystem::kindOf(const fs::path& path)
{
    return entryKind(path, false);
}

std::optional<FolderEntry::Kind> RealFileSystem::targetKindOf(const fs::path& path)
{
    return entryKind(path, true);
}

std::optional<FileIdentity> RealFileSystem::identityOf(const fs::path& path)
{
    return entryIdentity(path);
}

void RealFileSystem::replaceThrough(const fs::path& file, fs::perms permissions, bool durable,
                                    const std::function<void(OutputFile&)>& fill)
{
    if (isFolder(file))
        fail(file, "Replacing", "a folder of that name is in the way");
    const fs::path temporary = temporaryBeside(file);
    try {
        OutputFile out(temporary, permissions);
        fill(out);
        if (durable)
            out.sync();
        out.close();
        replaceWithTemporary(temporary, file);
    } catch (const FileError& failed) {
        removeLeftover(temporary);
        // The player knows the file, not the temporary one beside it.
        if (failed.problem().file == temporary)
            throw FileError(Problem{file, failed.problem().operation, failed.problem().reason});
        throw;
    } catch (...) {
        removeLeftover(temporary);
        throw;
    }
    if (durable)
        syncFolder(file.parent_path());
}

void RealFileSystem::writeFile(const fs::path& file, std::string_view bytes)
{
    writeThrough(file, bytes, true);
}

void RealFileSystem::writeUnflushedFile(const fs::path& file, std::string_view bytes)
{
    writeThrough(file, bytes, false);
}

void RealFileSystem::writeThrough(const fs::path& file, std::string_view bytes, bool durable)
{
    guarded(file, "Writing", [&] {
        requireWritable(file, "Writing");
        // A file the program could not read again is never written.
        if (bytes.size() > largestFile)
            fail(file, "Writing", "it would hold " + std::to_string(bytes.size())
                     + " bytes, more than the program reads back (" + std::to_string(largestFile)
                     + "); it was not written");
        // A rewritten eaw.exe must stay executable, a read-only file read-only; a link planted
        // under the name is replaced, never followed.
        std::error_code error;
        const fs::file_status status = fs::symlink_status(systemPath(file), error);
        const fs::perms permissions = fs::is_regular_file(status)
            ? status.permissions()
            : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
        // With nothing to protect at the name, and no flush to wait for, the file is made there
        // directly, as a copy is; a failed write is removed again.
        if (!durable && status.type() == fs::file_type::not_found) {
            OutputFile out(file, permissions);
            try {
                fillTemporary(out, bytes);
                out.close();
            } catch (...) {
                removeLeftover(file);
                throw;
            }
            return;
        }
        replaceThrough(file, permissions, durable, [&](OutputFile& out) { fillTemporary(out, bytes); });
    });
}

void RealFileSystem::writePrivateFile(const fs::path& file, std::string_view bytes)
{
    guarded(file, "Writing", [&] {
        requireWritable(file, "Writing");
        replaceThrough(file, fs::perms::owner_read | fs::perms::owner_write, true,
                       [&](OutputFile& out) { fillTemporary(out, bytes); });
    });
}

void RealFileSystem::copyFile(const fs::path& from, const fs::path& to)
{
    guarded(from, "Copying", [&] {
        requireWritable(to, "Copying");
        InputFile source(readablePath(from, "Copying"));
        // With nothing to protect at the destination the copy goes there directly; a failed copy
        // is removed again, so no half-copied file stays either way.
        if (!kindOf(to)) {
            copyOntoNewName(source, to);
            return;
        }
        replaceThrough(to, source.permissions(), false, [&](OutputFile& out) { out.copyFrom(source); });
    });
}

void RealFileSystem::copyOntoNewName(InputFile& source, const fs::path& to)
{
    OutputFile out(to, source.permissions());
    try {
        out.copyFrom(source);
        out.close();
    } catch (...) {
        removeLeftover(to);
        throw;
    }
}

void RealFileSystem::fillTemporary(OutputFile& temporary, std::string_view bytes)
{
    temporary.write(bytes);
}

void RealFileSystem::replaceWithTemporary(const fs::path& temporary, const fs::path& file)
{
    replaceFile(temporary, file);
}

void RealFileSystem::removeFile(const fs::path& file)
{
    guarded(file, "Deleting", [&] {
        requireWritable(file, "Deleting");
        if (isFolder(file))
            fail(file, "Deleting", "this is a folder, not a file");
        deleteFile(file);
    });
}

void RealFileSystem::renameFolder(const fs::path& from, const fs::path& to)
{
    guarded(from, "Renaming", [&] {
        requireWritable(from, "Renaming");
        requireWritable(to, "Renaming");
        if (!isFolder(from) && !isFolder(from, true))
            fail(from, "Renaming", "the folder does not exist");
        if (kindOf(to))
            fail(to, "Renaming", "something of that name exists already");
        std::error_code error;
        fs::rename(systemPath(from), systemPath(to), error);
        if (error)
            fail(from, "Renaming", error.message());
        fence().forget();
        syncFolder(from.parent_path());
    });
}

void RealFileSystem::moveFile(const fs::path& from, const fs::path& to)
{
    guarded(from, "Moving", [&] {
        requireWritable(from, "Moving");
        requireWritable(to, "Moving");
        // A folder under a file's name (a scenario file named like Savedata) is never carried off.
        if (isFolder(from))
            fail(from, "Moving", "this is a folder, not a file");
        if (isFolder(to))
            fail(to, "Moving", "a folder of that name is in the way");
        std::error_code error;
        fs::rename(systemPath(from), systemPath(to), error);
        if (error != std::errc::cross_device_link) {
            if (error)
                fail(from, "Moving", error.message());
            return;
        }
        InputFile source(from);
        replaceThrough(to, source.permissions(), true, [&](OutputFile& out) { out.copyFrom(source); });
        removeFile(from);
    });
}

void RealFileSystem::keepCopy(const fs::path& file, const fs::path& copy)
{
    guarded(file, "Keeping a copy of", [&] {
        requireWritable(copy, "Keeping a copy of");
        InputFile source(readablePath(file, "Keeping a copy of"));
        std::error_code error;
        fs::create_hard_link(systemPath(file), systemPath(copy), error);
        // Where the disk has no second links (FAT, some network shares), a copy, through a
        // temporary file: a kept name never holds half the contents, even after a crash.
        if (error)
            replaceThrough(copy, source.permissions(), false, [&](OutputFile& out) { out.copyFrom(source); });
    });
}

void RealFileSystem::makeFolder(const fs::path& folder)
{
    guarded(folder, "Creating the folder", [&] {
        if (!fence().mayMakeFolder(folder))
            requireWritable(folder, "Creating the folder");
        std::error_code error;
        fs::create_directory(systemPath(folder), error);
        if (error)
            fail(folder, "Creating the folder", error.message());
    });
}

void RealFileSystem::removeFolder(const fs::path& folder)
{
    guarded(folder, "Removing the folder", [&] {
        requireWritable(folder, "Removing the folder");
        if (!isFolder(folder))
            fail(folder, "Removing the folder", "there is no such folder");
        std::error_code error;
        fs::remove(systemPath(folder), error);
        if (error)
            fail(folder, "Removing the folder", error.message());
    });
}

void RealFileSystem::appendToFile(const fs::path& file, std::string_view bytes)
{
    guarded(file, "Writing", [&] {
        requireWritable(file, "Writing");
        OutputFile out = OutputFile::forAppending(file);
        out.write(bytes);
        out.close();
    });
}

void RealFileSystem::flush(const fs::path& folder)
{
    guarded(folder, "Saving to the disk", [&] { syncFileSystemOf(folder); });
}
