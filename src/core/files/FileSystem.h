#pragma once

#include "core/files/ChangeLock.h"
#include "core/files/Fence.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class InputFile;
class OutputFile;

// A file the player named from outside the game folder (a downloaded archive), opened once: what
// it holds is read through this, never by its name again, so that nothing can swap it between reads.
class SourceFile {
public:
    virtual ~SourceFile() = default;
    virtual std::uint64_t size() const = 0;
    // Up to `count` bytes from `offset` into `into`; fewer only where the file ends.
    virtual std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) = 0;
};

// One entry of a folder listing.
struct FolderEntry {
    enum class Kind { File, Folder, Other };

    std::string name; // as carried through the program: UTF-8, or the bytes on disk where they are not
    Kind kind = Kind::Other; // what the entry is, a link followed
    bool link = false;
    bool hidden = false; // hidden or system file by the platform's rules
};

// What makes a file or folder the one it is: which disk, its number there, its size, and when its
// entry last changed, which no program can set back. A copy, a replacement or a change in place
// has another identity; a rename keeps the number.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t changed = 0; // nanoseconds since the system's epoch

    bool operator==(const FileIdentity&) const = default;
    // The same file, whatever became of its contents since.
    bool isSameFileAs(const FileIdentity& other) const { return device == other.device && index == other.index; }
};

// Every file operation that reads content, lists a folder or changes the disk goes through here,
// so that tests can count or break any one of them. Failures throw FileError naming the file,
// the operation and the reason; no other exception leaves these functions.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Whole files larger than this are refused: no file of the game or of a scenario comes near.
    static constexpr std::uint64_t largestFile = std::uint64_t(64) << 20;

    // Reads only regular files: a folder, FIFO, device or socket is refused without waiting on it,
    // and so is a file larger than largestFile.
    virtual std::string readFile(const std::filesystem::path& file) = 0;
    // Up to `count` bytes from `offset`; fewer where the file ends first.
    virtual std::string readAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t count) = 0;
    virtual std::uint64_t fileSize(const std::filesystem::path& file) = 0;
    // Opens a regular file the player named, wherever it lies, for reading only: a link, folder,
    // FIFO, device or socket at that name is refused. Not fenced: nothing is ever written there.
    virtual std::unique_ptr<SourceFile> openSource(const std::filesystem::path& file) = 0;
    // The entries of a folder, in no particular order. A folder that is not there or cannot be
    // read throws FileError, which says why: noFolderThere() tells the one from the other.
    virtual std::vector<FolderEntry> list(const std::filesystem::path& folder) = 0;
    // What lies at `path` itself, a link not followed: a link of any kind, even to nowhere, is
    // Other, and so is what may be there but cannot be told (behind a folder that cannot be
    // searched). None when nothing is there. Not fenced, like a name in a listing: it tells what
    // is there, never what it holds.
    virtual std::optional<FolderEntry::Kind> kindOf(const std::filesystem::path& path) = 0;
    // What `path` leads to, links followed: the kind of a listed entry. None when nothing is
    // there or a link leads nowhere; Other when it cannot be told. Not fenced either.
    virtual std::optional<FolderEntry::Kind> targetKindOf(const std::filesystem::path& path) = 0;
    // The identity of what lies at `path` itself, a link not followed; none when nothing is there
    // or it cannot be told. Not fenced, like kindOf().
    virtual std::optional<FileIdentity> identityOf(const std::filesystem::path& path) = 0;

    // Replaces the whole file, or creates it, through a temporary file that is flushed to the
    // disk and renamed over it: the old contents stay whole until the new ones are complete.
    virtual void writeFile(const std::filesystem::path& file, std::string_view bytes) = 0;
    // The same, the file readable by the player alone from its creation on (the player's keys).
    virtual void writePrivateFile(const std::filesystem::path& file, std::string_view bytes) { writeFile(file, bytes); }
    // The same, not flushed one by one: flush() once after many (the files of an archive).
    virtual void writeUnflushedFile(const std::filesystem::path& file, std::string_view bytes) { writeFile(file, bytes); }
    // Copies `from` onto `to`, replacing it the same way; no half-copied file stays. Not flushed
    // one by one: flush() once after many copies.
    virtual void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void removeFile(const std::filesystem::path& file) = 0;
    // Renames a folder; refuses when `to` exists already.
    virtual void renameFolder(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Gives a file another name, replacing a file of that name at once; across disks, copies it
    // and removes the original.
    virtual void moveFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Keeps the file's present contents under a new name as well: a second link to the same
    // contents where the disk allows (no copy), else a copy. A later replacement of `file`
    // through a new file leaves `copy` as it is.
    virtual void keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy) = 0;
    virtual void makeFolder(const std::filesystem::path& folder) = 0;
    // Removes a folder that is empty.
    virtual void removeFolder(const std::filesystem::path& folder) = 0;
    // Adds the bytes at the end of the file, creating it when missing.
    virtual void appendToFile(const std::filesystem::path& file, std::string_view bytes) = 0;
    // Makes every change so far durable on the disk that holds `folder`.
    virtual void flush(const std::filesystem::path& folder) = 0;
    // The game folder's lock for a change made through this file system.
    virtual ChangeLock lockChanges(const std::filesystem::path& gameFolder) { return ChangeLock(gameFolder); }
    // Whether what is written here reaches the disk: not for a file system that only plans a
    // change, where work whose only use is a later run (sealing the undo record) is left out.
    virtual bool keepsWrites() const { return true; }

    // From now on reads stay inside the game folder and the store, and changes inside the game
    // folder, once links are resolved; anything else is refused with FileError. The player's
    // settings folder, where the keys of the undo record's seal live, may be read and written too.
    void confine(const std::filesystem::path& gameFolder, const std::filesystem::path& store,
                 const std::filesystem::path& settings = {});
    // The same bounds as `other`: for a file system that stands in for it.
    void confineAs(const FileSystem& other);
    // Throws FileError when a change of `path` would reach outside the game folder.
    void requireWritable(const std::filesystem::path& path, const char* operation);

    // One operation, while it lives: the fence keeps its answers, so that a load of thousands of
    // files resolves each folder once. Outside every pass each answer is found afresh, so that no
    // answer outlives a rename of a folder on its path, by this program or any other.
    class FencePass {
    public:
        explicit FencePass(FileSystem& files);
        ~FencePass();
        FencePass(const FencePass&) = delete;
        FencePass& operator=(const FencePass&) = delete;

    private:
        FileSystem& files_;
    };

protected:
    Fence& fence() { return fence_; }

private:
    Fence fence_;
    // Passes open now; one may run inside another.
    int passes_ = 0;
};

class RealFileSystem : public FileSystem {
public:
    std::string readFile(const std::filesystem::path& file) override;
    std::string readAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t count) override;
    std::uint64_t fileSize(const std::filesystem::path& file) override;
    std::unique_ptr<SourceFile> openSource(const std::filesystem::path& file) override;
    std::vector<FolderEntry> list(const std::filesystem::path& folder) override;
    std::optional<FolderEntry::Kind> kindOf(const std::filesystem::path& path) override;
    std::optional<FolderEntry::Kind> targetKindOf(const std::filesystem::path& path) override;
    std::optional<FileIdentity> identityOf(const std::filesystem::path& path) override;
    void writeFile(const std::filesystem::path& file, std::string_view bytes) override;
    void writePrivateFile(const std::filesystem::path& file, std::string_view bytes) override;
    void writeUnflushedFile(const std::filesystem::path& file, std::string_view bytes) override;
    void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void removeFile(const std::filesystem::path& file) override;
    void renameFolder(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void moveFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy) override;
    void makeFolder(const std::filesystem::path& folder) override;
    void removeFolder(const std::filesystem::path& folder) override;
    void appendToFile(const std::filesystem::path& file, std::string_view bytes) override;
    void flush(const std::filesystem::path& folder) override;

    // Whether a name is one of the temporary files that replacing writes create beside their target.
    static bool isTemporaryName(std::string_view name);

protected:
    // The steps of a replacing write, separate so that tests can break one of them.
    virtual void fillTemporary(OutputFile& temporary, std::string_view bytes);
    virtual void replaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& file);

private:
    // Creates a new temporary file beside `file`, fills it, and renames it over `file`; on any
    // failure the temporary file is removed again.
    void replaceThrough(const std::filesystem::path& file, std::filesystem::perms permissions, bool durable,
                        const std::function<void(OutputFile&)>& fill);
    void writeThrough(const std::filesystem::path& file, std::string_view bytes, bool durable);
    // Copies a regular file onto a name that is free, removing the copy again when it fails.
    void copyOntoNewName(InputFile& source, const std::filesystem::path& to);
    void requireReadableFolder(const std::filesystem::path& folder, const char* operation);
    // The path to open for a read: the file itself, or where its link leads when that lies
    // inside the fence.
    std::filesystem::path readablePath(const std::filesystem::path& file, const char* operation);
};
