#pragma once

#include "core/files/FileSystem.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A file system that changes nothing: an operation run on it plans its changes instead. Each
// change is kept in memory over the disk below, and reads and listings answer as the disk would
// after the changes so far, so that an operation takes the same steps as on the disk itself and
// refuses for the same reasons. No file's contents are read for a copy; only what the operation
// reads itself. The game folder's lock is only tested.
class PlanningFileSystem : public FileSystem {
public:
    explicit PlanningFileSystem(FileSystem& disk);

    // What a planned file holds: the contents of a file on the disk, or bytes written.
    struct Contents {
        std::optional<std::filesystem::path> copyOf;
        std::string bytes;
    };
    // A file's planned state: none when it is to be gone.
    using PlannedFile = std::optional<Contents>;
    // A folder's planned state.
    struct PlannedFolder {
        std::filesystem::path path;
        bool gone = false;
        // The folder on the disk that it is, renamed; none for a folder made new.
        std::optional<std::filesystem::path> renamedFrom;
    };
    struct Copy {
        std::filesystem::path from;
        std::filesystem::path to;
    };

    // Every file changed, at its path after the changes.
    const std::unordered_map<std::string, PlannedFile>& plannedFiles() const { return files_; }
    const std::vector<PlannedFolder>& plannedFolders() const { return folders_; }
    // The copies in the order they were made.
    const std::vector<Copy>& copies() const { return copies_; }
    FileSystem& disk() { return disk_; }
    // What lies at `path` on the disk below, a link not followed, as its kindOf() tells: from this
    // file system's listings and earlier looks. Nothing changes the disk under a plan, and a load
    // asks of each file two or three times.
    std::optional<FolderEntry::Kind> kindOnDisk(const std::filesystem::path& path);

    std::string readFile(const std::filesystem::path& file) override;
    std::string readAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t count) override;
    std::uint64_t fileSize(const std::filesystem::path& file) override;
    // The player's file is only read: a plan reads it as the change would.
    std::unique_ptr<SourceFile> openSource(const std::filesystem::path& file) override { return disk_.openSource(file); }
    std::vector<FolderEntry> list(const std::filesystem::path& folder) override;
    std::optional<FolderEntry::Kind> kindOf(const std::filesystem::path& path) override;
    std::optional<FolderEntry::Kind> targetKindOf(const std::filesystem::path& path) override;
    std::optional<FileIdentity> identityOf(const std::filesystem::path& path) override;
    void writeFile(const std::filesystem::path& file, std::string_view bytes) override;
    void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void removeFile(const std::filesystem::path& file) override;
    void renameFolder(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void moveFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy) override;
    void makeFolder(const std::filesystem::path& folder) override;
    void removeFolder(const std::filesystem::path& folder) override;
    void appendToFile(const std::filesystem::path& file, std::string_view bytes) override;
    void flush(const std::filesystem::path& folder) override;
    ChangeLock lockChanges(const std::filesystem::path& gameFolder) override;
    bool keepsWrites() const override { return false; }

private:
    // Where a path stands after the changes so far.
    struct Standing {
        // A file planned here: its contents, or none when it is gone.
        const PlannedFile* planned = nullptr;
        // A folder planned here that is there.
        bool plannedFolder = false;
        // Where it is on the disk when nothing is planned for it; none when it cannot be there.
        std::optional<std::filesystem::path> onDisk;
    };
    Standing standing(const std::filesystem::path& path) const;
    // Whether a file or folder is planned anywhere below `folder`.
    bool plannedBelow(const std::filesystem::path& folder) const;
    // The contents a file has now; throws FileError as a read of a missing file would.
    Contents contentsOf(const std::filesystem::path& file, const char* operation);
    std::string readContents(const std::filesystem::path& file, const char* operation);
    PlannedFolder* folderAt(const std::filesystem::path& path);
    void plan(const std::filesystem::path& file, PlannedFile state);

    FileSystem& disk_;
    std::unordered_map<std::string, PlannedFile> files_;
    std::vector<PlannedFolder> folders_;
    std::vector<Copy> copies_;
    std::unordered_map<std::filesystem::path::string_type, std::optional<FolderEntry::Kind>> diskKinds_;
};
