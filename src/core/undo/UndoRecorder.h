#pragma once

#include "core/files/ChangeLock.h"
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"
#include "core/undo/UndoManifest.h"
#include "core/undo/UndoRules.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The undo area: a hidden folder of the game folder itself (on the same disk, so that keeping a
// file is a rename, not a copy) that holds what the last change removed or replaced, and a
// manifest of what it did, so that the change can be undone exactly. Only the last change is
// kept: the next change drops the area when it is about to change its first file.

// The file system an operation runs on, so that it keeps instead of destroying: a removed file is
// moved into the undo area; a file replaced by a copy, or by a file moved in (from a staging
// folder of the program's own, whose leaving is not noted), is moved there and the new one put
// straight under its name; a file rewritten in place is kept there as a second link to its old contents; a
// file that was not there is noted, and so is a renamed folder. Each note is written before its
// change, so that an operation cut short can still be undone; `rules` hear of each file before
// its first change. Reads pass straight through.
// The previous change's area is set aside when this one starts its own; when the recorder ends
// without having changed anything, the previous area is the last change again.
class UndoRecorder : public FileSystem {
public:
    // `operation` names the change for the player ("load of 3Default.txt"). A change cut short
    // before it is undone first. Throws FileError when the game
    // folder's lock cannot be taken (another change runs), or a change cut short cannot be put
    // right, before anything is done.
    UndoRecorder(FileSystem& files, UndoRules rules, std::string operation);
    ~UndoRecorder() override;
    UndoRecorder(const UndoRecorder&) = delete;
    UndoRecorder& operator=(const UndoRecorder&) = delete;

    std::string readFile(const std::filesystem::path& file) override;
    std::string readAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t count) override;
    std::uint64_t fileSize(const std::filesystem::path& file) override;
    std::unique_ptr<SourceFile> openSource(const std::filesystem::path& file) override { return files_.openSource(file); }
    std::vector<FolderEntry> list(const std::filesystem::path& folder) override;
    std::optional<FolderEntry::Kind> kindOf(const std::filesystem::path& path) override;
    std::optional<FolderEntry::Kind> targetKindOf(const std::filesystem::path& path) override;
    std::optional<FileIdentity> identityOf(const std::filesystem::path& path) override;
    void flush(const std::filesystem::path& folder) override;

    void writeFile(const std::filesystem::path& file, std::string_view bytes) override;
    void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void removeFile(const std::filesystem::path& file) override;
    void renameFolder(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void moveFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy) override;
    void makeFolder(const std::filesystem::path& folder) override;
    void removeFolder(const std::filesystem::path& folder) override;
    void appendToFile(const std::filesystem::path& file, std::string_view bytes) override;

    // Whether the operation began an undo area of its own, and so set the previous one aside.
    bool started() const { return started_; }
    // What the start did besides, for the player to be told: the foreign undo areas it set aside,
    // with why, and the change cut short that it undid, if any.
    const Problems& foreignAreasSetAside() const { return foreignAreas_; }
    const std::optional<std::string>& changePutRight() const { return changePutRight_; }
    // Ends the operation's bookkeeping (the destructor does it otherwise, unheard): its area is
    // marked whole, or the previous area is put back when nothing changed. Throws FileError when
    // that fails; the change itself stands.
    void finish();

private:
    enum class Keep { Move, Link };

    // Where before() moved a file: into the area as the original, or aside as a copy this
    // operation made itself.
    struct Aside {
        std::filesystem::path path;
        bool original;
    };

    void start();
    void note(const std::string& line);
    // Before a file's first change in this operation: keeps it in the area (or notes that it was
    // not there). Returns where an existing file went when `how` moved it, for putting it back.
    std::optional<Aside> before(const std::filesystem::path& file, Keep how);
    // Notes what a kept file is now that it lies in the area, so that an undo returns no other;
    // when that cannot be noted, puts `file` back as it was and throws.
    void noteIdentity(const std::filesystem::path& file, const std::string& keptAs);
    // After a write that failed: gives up the kept link when the file was not replaced after all,
    // else notes it.
    void keepOnlyIfChanged(const std::filesystem::path& file, const std::string& keptAs);
    void discard(const std::filesystem::path& copy);
    // Puts a file at `to` by `step` (a copy, or a move of a file the change staged itself), the
    // file it replaces kept in the area first.
    void land(const std::filesystem::path& to, const std::function<void()>& step);
    std::string relativeName(const std::filesystem::path& path) const;
    // The name under which a file of the game folder is kept in the area.
    std::string keptName(const std::string& name);

    FileSystem& files_;
    // The change is one operation to the fence below.
    FencePass pass_;
    UndoRules rules_;
    std::string operation_;
    // The last change's area and its parts: the names stay while areas are renamed to them.
    std::filesystem::path area_;
    std::filesystem::path kept_;
    std::filesystem::path manifest_;
    ManifestLines lines_;
    Problems foreignAreas_;
    std::optional<std::string> changePutRight_;
    // Held from the start of the operation to its end, so that no other process changes the
    // folder meanwhile.
    ChangeLock lock_;
    // The record's place in the game folder's sequence.
    std::uint64_t number_ = 0;
    // A file kept as a second link, whose identity is noted once it is written anew.
    std::optional<std::string> linked_;
    bool started_ = false;
    bool finished_ = false;
    // The changes of the game folder made so far that stand.
    int changes_ = 0;
    struct Rename {
        std::filesystem::path from;
        std::filesystem::path to;
        int changesBefore;
        int changesAfter;
    };
    std::optional<Rename> lastRename_;
    std::set<std::string> touched_;
    int discarded_ = 0;
    int longNames_ = 0;
};
