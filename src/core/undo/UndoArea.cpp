#include "core/undo/UndoArea.h"

#include "core/undo/OriginalExe.h"
#include "core/platform/GamePath.h"
#include "core/platform/TextLines.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>

namespace {

constexpr std::string_view areaName = ".velk-undo";
constexpr std::string_view previousAreaName = ".velk-undo-previous";
constexpr std::string_view droppedPrefix = ".velk-undo-dropped-";
constexpr std::string_view manifestHeader = "velk-undo 1";
// Well below any system's limit on a name (255 bytes) and on a whole path (260 characters).
constexpr std::size_t longestKeptName = 120;

fs::path areaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(areaName);
}

fs::path previousAreaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(previousAreaName);
}

fs::path keptFolder(const fs::path& area)
{
    return area / "kept";
}

fs::path manifestOf(const fs::path& area)
{
    return area / "manifest";
}

// There while a change or an undo of the area runs: found by the next one, it tells that one
// was cut short (a crash, a kill) and left the game folder half changed.
fs::path runningMarkOf(const fs::path& area)
{
    return area / "running";
}

// Names travel in the manifest's space-separated lines and as file names of the area: every
// byte that could break either is written as %XX.
std::string escaped(std::string_view name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '%' || c == '/' || c == '\\' || c == ':') {
            text += '%';
            text += hex[byte >> 4];
            text += hex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text;
}

std::string unescaped(std::string_view text)
{
    return QByteArray::fromPercentEncoding(QByteArray(text.data(), qsizetype(text.size()))).toStdString();
}

// Renames an area, or whatever else lies under its name (a stray file, a link), which is no
// reason to refuse a change.
void renameArea(FileSystem& files, const fs::path& from, const fs::path& to)
{
    if (files.kindOf(from) == FolderEntry::Kind::Folder)
        files.renameFolder(from, to);
    else
        files.moveFile(from, to);
}

// Gives an area of the game folder up with one rename; its files go later (removeDroppedAreas).
void drop(FileSystem& files, const fs::path& area)
{
    const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
    renameArea(files, area, area.parent_path() / (std::string(droppedPrefix) + random.toStdString()));
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

struct Manifest {
    std::string operation;
    // An undo of it has begun: what it kept may be back in place already.
    bool undoing = false;
    std::vector<std::string> added;
    // The files kept under a number, by that number's name.
    std::map<std::string, std::string> keptAs;
    std::vector<std::pair<std::string, std::string>> renamed;
};

Manifest readManifest(FileSystem& files, const fs::path& area)
{
    Manifest manifest;
    const std::vector<std::string> lines = splitLines(files.readFile(manifestOf(area)));
    for (const std::string& line : lines) {
        const std::vector<std::string> parts = words(line);
        if (parts.size() >= 2 && parts[0] == "operation")
            manifest.operation = unescaped(parts[1]);
        else if (parts.size() == 2 && parts[0] == "added")
            manifest.added.push_back(unescaped(parts[1]));
        else if (parts.size() == 1 && parts[0] == "undoing")
            manifest.undoing = true;
        else if (parts.size() == 3 && parts[0] == "kept")
            manifest.keptAs.emplace(parts[1], unescaped(parts[2]));
        else if (parts.size() == 3 && parts[0] == "renamed")
            manifest.renamed.emplace_back(unescaped(parts[1]), unescaped(parts[2]));
    }
    return manifest;
}

// Why a change or an undo cannot begin: the lock file says so.
Problem lockRefusal(const ChangeLock& lock, const fs::path& gameFolder, const char* action)
{
    if (const std::error_code& failure = lock.failure()) {
        const bool unwritable = failure == std::errc::permission_denied || failure == std::errc::operation_not_permitted
            || failure == std::errc::read_only_file_system;
        return {gameFolder / ".velk-lock", "Locking the game folder",
                failure.message()
                    + (unwritable ? "; the game folder cannot be written to, so nothing in it can be changed"
                                  : "; the program needs this name for its lock file, so move what has it away")};
    }
    return {gameFolder, action,
            "another change of this game folder is running, in another window or command; try again when it has ended"};
}

// Whether an area records a change: a file it added or kept, or a folder it renamed. An area
// whose record cannot be read is taken to record one, so that it is never given up unread.
bool recordsAChange(FileSystem& files, const fs::path& area)
{
    if (!files.kindOf(manifestOf(area)))
        return false;
    try {
        const Manifest manifest = readManifest(files, area);
        // Half a kept copy that a crash cut short keeps nothing.
        return manifest.undoing || !manifest.added.empty() || !manifest.renamed.empty()
            || (files.kindOf(keptFolder(area)) && std::ranges::any_of(files.list(keptFolder(area)), [](const FolderEntry& entry) {
                   return !RealFileSystem::isTemporaryName(entry.name);
               }));
    } catch (const FileError&) {
        return true;
    }
}

// Whether the area set aside by a change is still the last change's: that change was cut short
// (by a crash, say) before it changed anything, or even before it made its own area.
bool previousIsLast(FileSystem& files, const fs::path& gameFolder)
{
    return files.kindOf(previousAreaOf(gameFolder)) == FolderEntry::Kind::Folder
        && !(files.kindOf(areaOf(gameFolder)) && recordsAChange(files, areaOf(gameFolder)));
}

// Gives up the area of a change that changed nothing and puts the one set aside back in place.
void putPreviousBack(FileSystem& files, const fs::path& gameFolder)
{
    if (files.kindOf(areaOf(gameFolder)))
        drop(files, areaOf(gameFolder));
    if (files.kindOf(previousAreaOf(gameFolder)))
        renameArea(files, previousAreaOf(gameFolder), areaOf(gameFolder));
}

// Puts the area set aside back in place when it is still the last change's.
void settleCutShortChange(FileSystem& files, const fs::path& gameFolder)
{
    if (previousIsLast(files, gameFolder))
        putPreviousBack(files, gameFolder);
}

// The temporary files that replacing writes leave beside their targets when the program dies
// mid-write: in the game folder, beside the load record, and beside the kept original eaw.exe.
// One that cannot be removed is no harm to the game, and stays.
void removeStrayTemporaries(FileSystem& files, const fs::path& gameFolder)
{
    const fs::path store = locate(gameFolder, "Scenario");
    for (const fs::path& folder : {gameFolder, locate(store, "Autoscripts"), keptOriginalExe(store).parent_path()}) {
        std::vector<FolderEntry> entries;
        try {
            entries = files.list(folder);
        } catch (const FileError&) {
            continue;
        }
        for (const FolderEntry& entry : entries) {
            if (entry.kind == FolderEntry::Kind::File && RealFileSystem::isTemporaryName(entry.name)) {
                try {
                    files.removeFile(folder / pathFromUtf8(entry.name));
                } catch (const FileError&) {
                }
            }
        }
    }
}

// A change or an undo cut short is put right by an undo before anything else changes the folder:
// a change that set its area aside would take away the only way back.
void refuseAfterCutShortChange(FileSystem& files, const fs::path& gameFolder)
{
    const fs::path area = areaOf(gameFolder);
    // Cut short before its first change, it left nothing half done.
    if (!files.kindOf(runningMarkOf(area)) || !recordsAChange(files, area))
        return;
    Manifest manifest;
    try {
        manifest = readManifest(files, area);
    } catch (const FileError&) {
        manifest.operation = "last change";
    }
    throw FileError(Problem{area, "Changing",
                            manifest.undoing
                                ? "the undo of the " + manifest.operation
                                      + " was cut short and left the game folder half put back; run Undo again first"
                                : "the " + manifest.operation
                                      + " was cut short and left the game folder half changed; undo it first"});
}

} // namespace

UndoRecorder::UndoRecorder(FileSystem& files, LoadPlaces places, std::string operation)
    : files_(files), places_(std::move(places)), operation_(std::move(operation)), lock_(places_.gameFolder)
{
    // Refused before the operation's first step, so that it is told once and nothing is half done.
    if (!lock_.acquired())
        throw FileError(lockRefusal(lock_, places_.gameFolder, "Changing"));
    settleCutShortChange(files_, places_.gameFolder);
    refuseAfterCutShortChange(files_, places_.gameFolder);
}

UndoRecorder::~UndoRecorder()
{
    // A destructor cannot tell the player. A mark left says "cut short" to the next change, which
    // then asks for an undo; a previous area left set aside is dropped by the next change.
    try {
        finish();
    } catch (...) {
    }
}

std::optional<Problem> UndoRecorder::finish()
{
    if (!started_ || finished_)
        return std::nullopt;
    finished_ = true;
    try {
        if (changes_ > 0)
            files_.removeFile(runningMarkOf(areaOf(places_.gameFolder)));
        else
            // Nothing was changed: the change before stays the one that Undo puts back.
            putPreviousBack(files_, places_.gameFolder);
    } catch (const FileError& error) {
        return error.problem();
    }
    return std::nullopt;
}

std::string UndoRecorder::readFile(const fs::path& file)
{
    return files_.readFile(file);
}

std::string UndoRecorder::readAt(const fs::path& file, std::uint64_t offset, std::size_t count)
{
    return files_.readAt(file, offset, count);
}

std::uint64_t UndoRecorder::fileSize(const fs::path& file)
{
    return files_.fileSize(file);
}

std::vector<FolderEntry> UndoRecorder::list(const fs::path& folder)
{
    return files_.list(folder);
}

std::optional<FolderEntry::Kind> UndoRecorder::kindOf(const fs::path& path)
{
    return files_.kindOf(path);
}

void UndoRecorder::flush(const fs::path& folder)
{
    files_.flush(folder);
}

std::string UndoRecorder::keptName(const std::string& name)
{
    std::string kept = escaped(name);
    // Escaping can make a long name longer than a file name may be: such a name is kept under a
    // number, and the manifest says whose it is. No escaped name has a "%" before anything but
    // two hex digits, so this one is never another file's.
    if (kept.size() > longestKeptName) {
        kept = "%long-" + std::to_string(++longNames_);
        note("kept " + kept + " " + escaped(name));
    }
    return kept;
}

std::string UndoRecorder::relativeName(const fs::path& path) const
{
    const fs::path relative = path.lexically_relative(places_.gameFolder);
    if (relative.empty() || *relative.begin() == "..")
        throw FileError(Problem{path, "Keeping for undo", "the file lies outside the game folder"});
    const std::u8string text = relative.generic_u8string();
    return std::string(text.begin(), text.end());
}

void UndoRecorder::start()
{
    if (started_)
        return;
    const fs::path area = areaOf(places_.gameFolder);
    const fs::path previous = previousAreaOf(places_.gameFolder);
    // Only the last change is kept, but the one before stays set aside until this one has ended:
    // should it change nothing, the one before is still the last. The area set aside before that
    // goes now, and never after a change, which would then fail for it.
    if (files_.kindOf(previous))
        drop(files_, previous);
    if (files_.kindOf(area))
        renameArea(files_, area, previous);
    files_.makeFolder(area);
    files_.makeFolder(keptFolder(area));
    files_.appendToFile(manifestOf(area), std::string(manifestHeader) + "\noperation " + escaped(operation_) + "\n");
    files_.appendToFile(runningMarkOf(area), "");
    started_ = true;
}

void UndoRecorder::note(const std::string& line)
{
    files_.appendToFile(manifestOf(areaOf(places_.gameFolder)), line + "\n");
}

std::optional<fs::path> UndoRecorder::before(const fs::path& file, Keep how)
{
    // Refused before the area keeps anything of it: a file kept from where no change may reach
    // (a store that is a link out of the game folder) could never be put back.
    files_.requireWritable(file, "Changing");
    const std::string name = relativeName(file);
    start();
    const fs::path area = areaOf(places_.gameFolder);
    if (touched_.contains(name)) {
        // A file this operation made itself; only the original counts for the undo.
        if (how == Keep::Link || !files_.kindOf(file))
            return std::nullopt;
        const fs::path discard = area / ("discarded-" + std::to_string(++discarded_));
        files_.moveFile(file, discard);
        return discard;
    }
    if (sameNameIgnoringCase(name, "eaw.exe"))
        keepOriginalExe(files_, places_);
    if (!files_.kindOf(file)) {
        note("added " + escaped(name));
        touched_.insert(name);
        return std::nullopt;
    }
    const fs::path kept = keptFolder(area) / keptName(name);
    if (how == Keep::Link) {
        files_.keepCopy(file, kept);
        touched_.insert(name);
        return std::nullopt;
    }
    files_.moveFile(file, kept);
    touched_.insert(name);
    return kept;
}

void UndoRecorder::writeFile(const fs::path& file, std::string_view bytes)
{
    before(file, Keep::Link);
    files_.writeFile(file, bytes);
    ++changes_;
}

void UndoRecorder::copyFile(const fs::path& from, const fs::path& to)
{
    const int changesBefore = changes_;
    const std::optional<fs::path> aside = before(to, Keep::Move);
    const bool kept = aside && aside->parent_path() == keptFolder(areaOf(places_.gameFolder));
    try {
        files_.copyFile(from, to);
    } catch (const FileError&) {
        // The file moved aside for the copy goes back at once: it stays as it was.
        if (aside) {
            // Until it is back, the file lies in this area, which must then stay.
            ++changes_;
            files_.moveFile(*aside, to);
            if (kept)
                touched_.erase(relativeName(to));
            changes_ = changesBefore;
        }
        throw;
    }
    ++changes_;
    if (aside && !kept)
        discard(*aside);
}

void UndoRecorder::discard(const fs::path& copy)
{
    // This operation's own earlier copy, replaced: removed before the disk is asked to hold it,
    // or a load would write every name that several folders share once per folder. One that
    // cannot be removed goes with the undo area; the copy that replaced it did succeed.
    try {
        files_.removeFile(copy);
    } catch (const FileError&) {
    }
}

void UndoRecorder::removeFile(const fs::path& file)
{
    const std::string name = relativeName(file);
    if (touched_.contains(name)) {
        files_.removeFile(file);
        ++changes_;
        return;
    }
    if (!files_.kindOf(file))
        throw FileError(Problem{file, "Deleting", "the file does not exist"});
    // Moving the file into the area is its removal.
    before(file, Keep::Move);
    ++changes_;
}

void UndoRecorder::renameFolder(const fs::path& from, const fs::path& to)
{
    start();
    note("renamed " + escaped(relativeName(from)) + " " + escaped(relativeName(to)));
    const int changesBefore = changes_;
    try {
        files_.renameFolder(from, to);
    } catch (const FileError&) {
        // A rename can fail once it is made (its folder not flushed to the disk): then it stands.
        if (!files_.kindOf(from) && files_.kindOf(to))
            ++changes_;
        throw;
    }
    // A folder given back the name that the change's last step took from it (a switch taken back
    // after a failure) leaves the change as it was before that step.
    if (lastRename_ && lastRename_->changesAfter == changes_ && lastRename_->from == to && lastRename_->to == from) {
        changes_ = lastRename_->changesBefore;
        lastRename_.reset();
        return;
    }
    ++changes_;
    lastRename_ = Rename{from, to, changesBefore, changes_};
}

void UndoRecorder::moveFile(const fs::path& from, const fs::path& to)
{
    files_.moveFile(from, to);
    ++changes_;
}

void UndoRecorder::keepCopy(const fs::path& file, const fs::path& copy)
{
    files_.keepCopy(file, copy);
    ++changes_;
}

void UndoRecorder::makeFolder(const fs::path& folder)
{
    files_.makeFolder(folder);
    ++changes_;
}

void UndoRecorder::removeFolder(const fs::path& folder)
{
    files_.removeFolder(folder);
    ++changes_;
}

void UndoRecorder::appendToFile(const fs::path& file, std::string_view bytes)
{
    files_.appendToFile(file, bytes);
    ++changes_;
}

std::optional<std::string> undoableChange(FileSystem& files, const fs::path& gameFolder)
{
    const fs::path area = previousIsLast(files, gameFolder) ? previousAreaOf(gameFolder) : areaOf(gameFolder);
    if (!files.kindOf(manifestOf(area)))
        return std::nullopt;
    try {
        return readManifest(files, area).operation;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

UndoOutcome undoLastChange(FileSystem& files, const fs::path& gameFolder)
{
    const ChangeLock lock(gameFolder);
    if (!lock.acquired())
        return {false, {{"The last change cannot be undone now.", {lockRefusal(lock, gameFolder, "Undoing")}}}};
    try {
        settleCutShortChange(files, gameFolder);
    } catch (const FileError& error) {
        return {false, {{"The last change cannot be undone: its undo area could not be put back in place.",
                         {error.problem()}}}};
    }
    const fs::path area = areaOf(gameFolder);
    if (!files.kindOf(manifestOf(area)))
        return {false, {{"There is nothing to undo.", {}}}};
    Manifest manifest;
    try {
        manifest = readManifest(files, area);
    } catch (const FileError& error) {
        return {false, {{"The last change cannot be undone: its record could not be read.", {error.problem()}}}};
    }
    // What a change or an undo that died mid-write left half written goes too.
    if (files.kindOf(runningMarkOf(area)))
        removeStrayTemporaries(files, gameFolder);
    try {
        if (!manifest.undoing)
            files.appendToFile(manifestOf(area), "undoing\n");
        files.appendToFile(runningMarkOf(area), "");
    } catch (const FileError& error) {
        return {false, {{"The last change cannot be undone: its record could not be written.", {error.problem()}}}};
    }

    Problems left;
    const auto step = [&left](const std::function<void()>& run) {
        try {
            run();
            return true;
        } catch (const FileError& error) {
            left.push_back(error.problem());
            return false;
        }
    };
    // Whether anything was put back: a change cut short after noting its first step, but before
    // taking it, left nothing to put back.
    bool restored = false;
    for (auto renamed = manifest.renamed.rbegin(); renamed != manifest.renamed.rend(); ++renamed) {
        const fs::path from = gameFolder / pathFromUtf8(renamed->first);
        const fs::path to = gameFolder / pathFromUtf8(renamed->second);
        // A folder back under its name already was put back by an undo cut short.
        if (files.kindOf(from))
            continue;
        if (files.kindOf(to))
            restored = step([&] { files.renameFolder(to, from); }) || restored;
        else
            left.push_back({to, "Renaming the folder back to " + renamed->first, "the folder is gone"});
    }
    std::vector<FolderEntry> kept;
    step([&] { kept = files.list(keptFolder(area)); });
    std::set<std::string> returned;
    for (const FolderEntry& entry : kept) {
        // Half a copy that a crash cut short; the area goes with it.
        if (RealFileSystem::isTemporaryName(entry.name))
            continue;
        const auto numbered = manifest.keptAs.find(entry.name);
        const std::string name = numbered != manifest.keptAs.end() ? numbered->second : unescaped(entry.name);
        returned.insert(name);
        restored = step([&] { files.moveFile(keptFolder(area) / pathFromUtf8(entry.name), gameFolder / pathFromUtf8(name)); })
            || restored;
    }
    for (const std::string& name : manifest.added) {
        const fs::path file = gameFolder / pathFromUtf8(name);
        if (!returned.contains(name) && files.kindOf(file))
            restored = step([&] { files.removeFile(file); }) || restored;
    }
    if (!left.empty()) {
        // Ended, though not whole: what is left is told, and a change may follow.
        step([&] { files.removeFile(runningMarkOf(area)); });
        return {false, {{"The " + manifest.operation
                             + " could not be undone completely; these steps are left, and Undo can try them again.",
                         left}}};
    }

    try {
        if (!restored && !manifest.undoing) {
            // The folder is as it was before the change: the change before it is the last again.
            putPreviousBack(files, gameFolder);
            return {true, {}};
        }
        // The change before it cannot be undone any more. Dropped first: while this area stays,
        // it is the last change, never the one before.
        if (files.kindOf(previousAreaOf(gameFolder)))
            drop(files, previousAreaOf(gameFolder));
        drop(files, areaOf(gameFolder));
    } catch (const FileError& error) {
        return {true, {{"The " + manifest.operation + " was undone, but its undo area could not be cleared.",
                        {error.problem()}}}};
    }
    return {true, {}};
}

namespace {

// Removes entries below `folder`, files before the folders that held them, until `until` has
// passed; at least one entry each time, so that removal always gets on. True once the folder
// itself is gone.
bool removeSome(FileSystem& files, const fs::path& folder, const QDeadlineTimer& until)
{
    for (const FolderEntry& entry : files.list(folder)) {
        const fs::path path = folder / pathFromUtf8(entry.name);
        if (entry.kind == FolderEntry::Kind::Folder && !entry.link) {
            if (!removeSome(files, path, until))
                return false;
            continue;
        }
        files.removeFile(path);
        if (until.hasExpired())
            return false;
    }
    files.removeFolder(folder);
    return true;
}

bool isDroppedArea(const FolderEntry& entry)
{
    return entry.name.starts_with(droppedPrefix);
}

} // namespace

bool hasDroppedAreas(FileSystem& files, const fs::path& gameFolder)
{
    try {
        return std::ranges::any_of(files.list(gameFolder), isDroppedArea);
    } catch (const FileError&) {
        return false;
    }
}

bool removeDroppedAreas(FileSystem& files, const fs::path& gameFolder, const QDeadlineTimer& until)
{
    try {
        for (const FolderEntry& entry : files.list(gameFolder)) {
            if (!isDroppedArea(entry))
                continue;
            const fs::path dropped = gameFolder / pathFromUtf8(entry.name);
            // Anything but a folder of its own (a stray file, a link) goes at once; a link is never followed.
            if (entry.kind != FolderEntry::Kind::Folder || entry.link)
                files.removeFile(dropped);
            else if (!removeSome(files, dropped, until))
                return true;
            if (until.hasExpired())
                return true;
        }
    } catch (const FileError&) {
        // What cannot be removed now stays for a later start; it is never counted as the undo area.
    }
    return false;
}
