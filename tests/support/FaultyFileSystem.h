#pragma once

#include "core/files/FileSystem.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

struct ProgramCrash {};

// The real file system, with one chosen operation made to fail. Changing operations (write,
// copy, delete, rename) are counted from 1 in the order they happen.
class FaultyFileSystem : public RealFileSystem {
public:
    // Fails the changing operation with this number; 0 fails none.
    void failChange(int number) { failChange_ = number; }
    // Stops the program dead at the changing operation with this number, as a crash or a power
    // cut would: it and every later change throw a ProgramCrash, which nothing in the program
    // catches.
    void crashAtChange(int number) { crashAt_ = number; }
    // From the change with this number on (the undo area's bookkeeping counted too), fails every
    // change that needs room on the disk, as a full disk does: writing, copying, keeping, making
    // folders, appending. Renames, moves and removals still work. 0 fails none.
    void fillDiskAtChange(int number) { fullAt_ = number; }
    // Fails every changing operation on a file or folder with this name.
    void failOnName(std::string name) { failName_ = std::move(name); }
    // Fails every read of a file with this name, with FileError or, given one, another exception
    // that the file system lets out as a broken one would.
    void failReadOf(std::string name, std::exception_ptr error = {})
    {
        failRead_ = std::move(name);
        readError_ = std::move(error);
    }
    // Fails every listing of this folder as one without read permission does.
    void denyListing(std::filesystem::path folder) { deniedListing_ = std::move(folder); }
    // Makes every write throw this exception from inside the real file system, as the system or
    // the library may (std::bad_alloc, std::system_error, ...).
    void failWritesWith(std::exception_ptr error) { writeError_ = std::move(error); }
    // Makes writes stop halfway through the temporary file, or fail at the final rename.
    void breakWritesHalfway(bool on) { halfway_ = on; }
    void breakRenames(bool on) { breakRenames_ = on; }
    // Makes a rename of the player's folders fail once it is made, as a disk that cannot flush the
    // folder would.
    void breakFlushes(bool on) { breakFlushes_ = on; }
    // Counts (and can fail) the changes of the undo area's own bookkeeping too; by default only
    // the changes of the player's files count.
    void countBookkeeping(bool on) { countBookkeeping_ = on; }

    int changes() const { return changes_; }
    // Every change so far, the undo area's bookkeeping included.
    int allChanges() const { return allChanges_; }
    // How often each folder was listed.
    int listings(const std::filesystem::path& folder) const;
    const std::vector<std::string>& log() const { return log_; }

    std::string readFile(const std::filesystem::path& file) override;
    std::string readAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t count) override;
    std::vector<FolderEntry> list(const std::filesystem::path& folder) override;
    void writeFile(const std::filesystem::path& file, std::string_view bytes) override;
    void writePrivateFile(const std::filesystem::path& file, std::string_view bytes) override;
    void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void removeFile(const std::filesystem::path& file) override;
    void renameFolder(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void moveFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy) override;
    void makeFolder(const std::filesystem::path& folder) override;
    void removeFolder(const std::filesystem::path& folder) override;
    void appendToFile(const std::filesystem::path& file, std::string_view bytes) override;

protected:
    void fillTemporary(OutputFile& temporary, std::string_view bytes) override;
    void replaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& file) override;

private:
    void change(const char* operation, const std::filesystem::path& file);
    void read(const std::filesystem::path& file);

    int failChange_ = 0;
    int fullAt_ = 0;
    int allChanges_ = 0;
    int crashAt_ = 0;
    std::string failName_;
    std::string failRead_;
    std::exception_ptr readError_;
    std::exception_ptr writeError_;
    std::filesystem::path deniedListing_;
    bool halfway_ = false;
    bool breakRenames_ = false;
    bool breakFlushes_ = false;
    bool countBookkeeping_ = false;
    int changes_ = 0;
    std::vector<std::string> log_;
    std::map<std::filesystem::path, int> listings_;
};
