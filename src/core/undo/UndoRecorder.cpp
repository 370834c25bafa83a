#include "core/undo/UndoRecorder.h"

#include "core/base/GamePath.h"
#include "core/base/Utf8Path.h"
#include "core/undo/CutShortChange.h"
#include "core/undo/UndoLastChange.h"
#include "core/undo/UndoAreas.h"
#include "core/undo/UndoManifest.h"

#include <utility>

namespace fs = std::filesystem;

namespace {

// Well below any system's limit on a name (255 bytes) and on a whole path (260 characters).
constexpr std::size_t longestKeptName = 120;

} // namespace

UndoRecorder::UndoRecorder(FileSystem& files, UndoRules rules, std::string operation)
    : files_(files), pass_(files), rules_(std::move(rules)), operation_(std::move(operation)),
      area_(areaOf(rules_.gameFolder)), kept_(keptFolder(area_)), manifest_(manifestOf(area_)), lines_(rules_.seal),
      lock_(files_.lockChanges(rules_.gameFolder))
{
    // Refused before the operation's first step, so that it is told once and nothing is half done.
    if (!lock_.acquired())
        throw FileError(lockRefusal(lock_, rules_.gameFolder, "Changing"));
    settleCutShortChange(files_, rules_);
    foreignAreas_ = setForeignAreasAside(files_, rules_);
    settleEndedRecord(files_, rules_);
    changePutRight_ = rollBackCutShortChange(files_, rules_);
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

void UndoRecorder::finish()
{
    if (!started_ || finished_)
        return;
    finished_ = true;
    // A change that left nothing to see (a file written with the bytes it held) leaves the
    // change before it the one that Undo puts back; a plan's record has no seal to be read
    // back by, and plans what it plans.
    if (changes_ > 0
        && (!files_.keepsWrites() || leftATrace(files_, area_, readManifest(files_, area_, rules_.seal)))) {
        // Whole, durable, then counted: a record is undone only once all three hold.
        note(endLine());
        files_.flush(rules_.gameFolder);
        // A plan's record never reaches the disk: nothing counts it.
        if (files_.keepsWrites())
            rules_.keys.setUndoableRecord(files_, rules_.folder, number_);
        files_.removeFile(runningMarkOf(area_));
    } else
        // Nothing was changed: the change before stays the one that Undo puts back.
        putPreviousBack(files_, rules_.gameFolder);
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

std::optional<FolderEntry::Kind> UndoRecorder::targetKindOf(const fs::path& path)
{
    return files_.targetKindOf(path);
}

std::optional<FileIdentity> UndoRecorder::identityOf(const fs::path& path)
{
    return files_.identityOf(path);
}

void UndoRecorder::flush(const fs::path& folder)
{
    files_.flush(folder);
}

std::string UndoRecorder::keptName(const std::string& name)
{
    std::string kept = escaped(name);
    // Escaping can make a long name longer than a file name may be: such a name is kept under a
    // number. No escaped name has a "%" before anything but two hex digits, so this one is never
    // another file's.
    if (kept.size() > longestKeptName)
        kept = "%long-" + std::to_string(++longNames_);
    // The manifest says whose each kept file is: an undo returns no file that a download put in
    // the area beside them.
    note(keptUnderLine(kept, name));
    return kept;
}

std::string UndoRecorder::relativeName(const fs::path& path) const
{
    // By the texts where they tell it; a name that might lead up and out, or that the text began
    // with a separator, is taken apart.
    std::optional<std::string> name = utf8NameBelow(path, rules_.gameFolder);
    if (name && staysInside(*name) && !name->starts_with('/'))
        return std::move(*name);
    const fs::path relative = path.lexically_relative(rules_.gameFolder);
    if (relative.empty() || *relative.begin() == "..")
        throw FileError(Problem{path, "Keeping for undo", "the file lies outside the game folder"});
    const std::u8string text = relative.generic_u8string();
    return std::string(text.begin(), text.end());
}

void UndoRecorder::start()
{
    if (started_)
        return;
    const fs::path previous = previousAreaOf(rules_.gameFolder);
    const fs::path made = newAreaOf(rules_.gameFolder);
    // The new area is made whole under a name of its own before anything else moves, so that a
    // full disk, which fails this and every later start, leaves the last change's area where it is.
    if (files_.kindOf(made))
        drop(files_, made);
    files_.makeFolder(made);
    files_.makeFolder(keptFolder(made));
    // Each attempt starts the chain anew: one that failed wrote nothing that counts.
    lines_ = ManifestLines(rules_.seal);
    number_ = rules_.keys.undoableRecord(files_, rules_.folder) + 1;
    std::string start = lines_.sealed(manifestHeaderLine(rules_.folder, number_));
    start += lines_.sealed(operationLine(operation_));
    files_.appendToFile(manifestOf(made), start);
    files_.appendToFile(runningMarkOf(made), "");
    // Only the last change is kept, but the one before stays set aside until this one has ended:
    // should it change nothing, the one before is still the last. The area set aside before that
    // goes now, and never after a change, which would then fail for it. Without a last area, one
    // set aside is the last change and stays.
    if (files_.kindOf(area_)) {
        if (files_.kindOf(previous))
            drop(files_, previous);
        renameArea(files_, area_, previous);
    }
    renameArea(files_, made, area_);
    started_ = true;
}

void UndoRecorder::note(const std::string& line)
{
    // The chain goes on only from a line that was written.
    ManifestLines next = lines_;
    files_.appendToFile(manifest_, next.sealed(line));
    lines_ = std::move(next);
}

std::optional<UndoRecorder::Aside> UndoRecorder::before(const fs::path& file, Keep how)
{
    // Refused before the area keeps anything of it: a file kept from where no change may reach
    // (a store that is a link out of the game folder) could never be put back.
    files_.requireWritable(file, "Changing");
    const std::string name = relativeName(file);
    start();
    if (touched_.contains(name)) {
        // A file this operation made itself; only the original counts for the undo.
        if (how == Keep::Link || !files_.kindOf(file))
            return std::nullopt;
        const fs::path discard = area_ / ("discarded-" + std::to_string(++discarded_));
        files_.moveFile(file, discard);
        return Aside{discard, false};
    }
    if (rules_.beforeFirstChange)
        rules_.beforeFirstChange(files_, name);
    if (!files_.kindOf(file)) {
        note(addedLine(name));
        touched_.insert(name);
        return std::nullopt;
    }
    const std::string keptAs = keptName(name);
    const fs::path kept = kept_ / keptAs;
    if (how == Keep::Link) {
        files_.keepCopy(file, kept);
        touched_.insert(name);
        // A second link's change time moves once the file is written anew: noted after that.
        linked_ = keptAs;
        return std::nullopt;
    }
    files_.moveFile(file, kept);
    touched_.insert(name);
    noteIdentity(file, keptAs);
    return Aside{kept, true};
}

void UndoRecorder::noteIdentity(const fs::path& file, const std::string& keptAs)
{
    const fs::path kept = kept_ / keptAs;
    // A plan's files have none until they are made.
    const std::optional<FileIdentity> identity = files_.identityOf(kept);
    if (!identity)
        return;
    try {
        note(keptIdentityLine(keptAs, *identity));
    } catch (const FileError&) {
        // A kept file that its record cannot prove is never put back: the step is taken back
        // instead, so that the file stays as it was.
        const std::optional<FileIdentity> now = files_.identityOf(file);
        if (now && now->isSameFileAs(*identity))
            files_.removeFile(kept);
        else
            files_.moveFile(kept, file);
        touched_.erase(relativeName(file));
        throw;
    }
}

void UndoRecorder::keepOnlyIfChanged(const fs::path& file, const std::string& keptAs)
{
    const fs::path kept = kept_ / keptAs;
    const std::optional<FileIdentity> keptIs = files_.identityOf(kept);
    const std::optional<FileIdentity> fileIs = files_.identityOf(file);
    // Still the kept file's second link: a later write of it in this change would move the kept
    // file's change time, so it is kept afresh then.
    if (keptIs && fileIs && keptIs->isSameFileAs(*fileIs)) {
        files_.removeFile(kept);
        touched_.erase(relativeName(file));
        return;
    }
    noteIdentity(file, keptAs);
}

void UndoRecorder::writeFile(const fs::path& file, std::string_view bytes)
{
    before(file, Keep::Link);
    const std::optional<std::string> linked = std::exchange(linked_, std::nullopt);
    try {
        files_.writeFile(file, bytes);
    } catch (const FileError&) {
        if (linked)
            keepOnlyIfChanged(file, *linked);
        throw;
    }
    if (linked)
        noteIdentity(file, *linked);
    ++changes_;
}

void UndoRecorder::copyFile(const fs::path& from, const fs::path& to)
{
    land(to, [&] { files_.copyFile(from, to); });
}

void UndoRecorder::moveFile(const fs::path& from, const fs::path& to)
{
    land(to, [&] { files_.moveFile(from, to); });
}

void UndoRecorder::land(const fs::path& to, const std::function<void()>& step)
{
    const int changesBefore = changes_;
    const std::optional<Aside> aside = before(to, Keep::Move);
    try {
        step();
    } catch (const FileError&) {
        // The file moved aside for the copy goes back at once: it stays as it was.
        if (aside) {
            // Until it is back, the file lies in this area, which must then stay.
            ++changes_;
            files_.moveFile(aside->path, to);
            if (aside->original)
                touched_.erase(relativeName(to));
            changes_ = changesBefore;
        }
        throw;
    }
    ++changes_;
    if (aside && !aside->original)
        discard(aside->path);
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
    note(renamedLine(relativeName(from), relativeName(to)));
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

void UndoRecorder::keepCopy(const fs::path& file, const fs::path& copy)
{
    files_.keepCopy(file, copy);
    ++changes_;
}

void UndoRecorder::makeFolder(const fs::path& folder)
{
    files_.requireWritable(folder, "Creating the folder");
    start();
    note(madeLine(relativeName(folder)));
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
