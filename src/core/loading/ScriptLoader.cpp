#include "core/loading/ScriptLoader.h"

#include "core/loading/FolderNames.h"
#include "core/files/Fence.h"
#include "core/files/FolderCache.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"
#include "core/base/TextLines.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Longer than any path a system accepts (Linux: 4,096 bytes; Windows: 32,767 characters at most,
// 260 for the game), so that no line can make the loader walk thousands of folders.
constexpr std::size_t longestFolderLine = 4096;

// Why a file of a store folder is not copied into the game folder, if it is not.
std::optional<std::string> refusalOf(const fs::path& folder, const FolderEntry& entry, const fs::path& store)
{
    if (!isPlainName(entry.name) || hasControlCharacters(entry.name))
        return "the name is not a plain file name that the game folder can hold";
    if (entry.link && !resolvesWithin(folder / pathFromUtf8(entry.name), store))
        return "it is a link that leads outside the scenario store; it was not loaded";
    return std::nullopt;
}

// What a folder's patch files do: patch eaw.exe, go into the game folder as files (a date set's),
// or, when a folder loaded after it replaces eaw.exe whole, only have their own faults told.
enum class Patches { Apply, CopyAsFiles, Replaced };

// The copy loop that every load shares: the plain files of one folder of the store go into the
// game folder, each onto the game's name for it in any letter case.
class FolderCopier {
public:
    FolderCopier(FileSystem& files, const LoadPlaces& places, LoadObserver& observer, LoadResult& result)
        : files_(files), places_(places), game_(files, places.gameFolder), observer_(observer), result_(result)
    {
    }

    // The names that files new to the game folder take, by folded name, when folders are copied
    // in another order than their first naming: the game folder keeps the name of the copy that
    // created a file, as Windows keeps a file's name when another is copied over it.
    void nameFilesAsFirstCopied(std::unordered_map<std::string, std::string> firstNames)
    {
        firstNames_ = std::move(firstNames);
    }

    // The number of the last folder that brings each file, by folded name, when folders are
    // copied in turn: a copy that a later folder replaces is not made, as the disk would only
    // write it to throw it away.
    void copyOnlyTheLast(std::unordered_map<std::string, std::size_t> lastFolders)
    {
        lastFolders_ = std::move(lastFolders);
    }

    void copy(const fs::path& folder, const std::vector<FolderEntry>& entries, Patches patches,
              std::size_t folderNumber = 0)
    {
        folderNumber_ = folderNumber;
        std::vector<std::string> names;
        std::unordered_map<std::string, const FolderEntry*> byName;
        for (const FolderEntry& entry : entries) {
            if (entry.hidden)
                continue;
            if (entry.kind == FolderEntry::Kind::File) {
                names.push_back(entry.name);
                byName.emplace(entry.name, &entry);
            } else if (entry.kind == FolderEntry::Kind::Other) {
                skip(folder / pathFromUtf8(entry.name),
                     "it is not a regular file (a FIFO, a device, a socket or a link that leads nowhere); it was "
                     "not read");
            }
        }
        sortNames(names);
        for (const std::string& name : names)
            copyOne(folder, *byName.at(name), patches);
    }

private:
    void copyOne(const fs::path& folder, const FolderEntry& entry, Patches patches)
    {
        const fs::path source = folder / pathFromUtf8(entry.name);
        if (const std::optional<std::string> refusal = refusalOf(folder, entry, places_.store)) {
            skip(source, *refusal);
            return;
        }
        const bool patch = patches != Patches::CopyAsFiles && isPatchFile(entry.name);
        const auto first = firstNames_.find(foldedName(entry.name));
        const fs::path destination = game_.locate(first == firstNames_.end() ? entry.name : first->second);
        if (!patch && replacedLater(entry.name)) {
            observer_.fileReplacedLater(source, destination);
            return;
        }
        observer_.fileStarted(source, destination);
        try {
            if (patch) {
                if (patches == Patches::Replaced) {
                    checkPatchFile(files_, source);
                    return;
                }
                const std::size_t records = applyPatchFile(source);
                ++result_.placed;
                observer_.patchApplied(source, records);
                return;
            }
            files_.copyFile(source, destination);
            ++result_.placed;
            game_.added(destination);
            if (sameNameIgnoringCase(entry.name, "pnames.str"))
                result_.pnamesLoaded = true;
        } catch (const FileError& error) {
            result_.skipped.push_back(error.problem());
            return;
        }
        removeDuplicatesOf(destination);
    }

    bool replacedLater(const std::string& name) const
    {
        const auto last = lastFolders_.find(foldedName(name));
        return last != lastFolders_.end() && last->second > folderNumber_;
    }

    // Returns the patch's record count; a patch refused is told to the observer as well.
    std::size_t applyPatchFile(const fs::path& source)
    {
        try {
            return patchExecutable(files_, source, game_.locate("eaw.exe"),
                                   [this](const PatchProgress& progress) { observer_.patchProgress(progress); });
        } catch (const FileError& error) {
            observer_.patchRefused(error.problem());
            throw;
        }
    }

    void removeDuplicatesOf(const fs::path& destination)
    {
        for (const fs::path& stale : game_.othersLike(destination)) {
            try {
                files_.removeFile(stale);
                game_.removed(stale);
                result_.duplicatesRemoved.push_back(
                    {stale, "Removing a stale duplicate", "its name differs from \"" + utf8Name(destination.filename())
                                                              + "\" only in letter case"});
            } catch (const FileError& error) {
                result_.skipped.push_back(error.problem());
            }
        }
    }

    void skip(const fs::path& source, const std::string& reason)
    {
        result_.skipped.push_back({source, "Copying into the game folder", reason});
    }

    FileSystem& files_;
    const LoadPlaces& places_;
    FolderNames game_;
    std::unordered_map<std::string, std::string> firstNames_;
    std::unordered_map<std::string, std::size_t> lastFolders_;
    std::size_t folderNumber_ = 0;
    LoadObserver& observer_;
    LoadResult& result_;
};

} // namespace

bool isPatchFile(std::string_view name)
{
    return upperCased(name).ends_with(".LDR");
}

std::vector<const FolderEntry*> loadedFiles(const fs::path& folder, const std::vector<FolderEntry>& entries,
                                            const fs::path& store)
{
    std::vector<const FolderEntry*> files;
    for (const FolderEntry& entry : entries) {
        if (entry.kind == FolderEntry::Kind::File && !entry.hidden
            && !refusalOf(folder, entry, store))
            files.push_back(&entry);
    }
    return files;
}

ScriptFolderFinder::ScriptFolderFinder(FileSystem& files, FolderCache& folders, fs::path store)
    : files_(files), folders_(folders), store_(std::move(store))
{
}

ScriptFolders ScriptFolderFinder::find(const std::vector<std::string>& lines)
{
    ScriptFolders found;
    // Each line is resolved once, and one that names no folder told once.
    std::unordered_map<std::string_view, const fs::path*> resolved;
    std::vector<const fs::path*> named;
    for (const std::string& line : lines) {
        auto known = resolved.find(line);
        if (known == resolved.end())
            known = resolved.emplace(line, folderOf(line, found)).first;
        if (known->second)
            named.push_back(known->second);
    }
    // A folder named again later loads again, and later folders win: loading each folder once,
    // where it is named last, leaves the same files, and a script of one line repeated thousands
    // of times copies its folder once. Each folder has one path in checked_, which stands for it.
    std::set<const fs::path*> seen;
    for (auto folder = named.rbegin(); folder != named.rend(); ++folder) {
        if (seen.insert(*folder).second)
            found.loads.push_back(**folder);
    }
    std::ranges::reverse(found.loads);
    seen.clear();
    for (const fs::path* folder : named) {
        if (seen.insert(folder).second)
            found.firstNamed.push_back(*folder);
    }
    return found;
}

const fs::path* ScriptFolderFinder::folderOf(const std::string& line, ScriptFolders& found)
{
    // Only the first faults are kept and the rest counted: kept whole, the paths and lines of
    // millions of lines in a hostile script would hold gigabytes.
    const auto fault = [&](const fs::path& folder, std::string shown, const char* reason) {
        if (found.faults.size() < shownProblems)
            found.faults.push_back({std::move(shown), folder, reason});
        ++found.faultCount;
        return nullptr;
    };
    if (const auto known = named_.find(line); known != named_.end())
        return known->second;
    if (line.size() > longestFolderLine)
        return fault({}, "a script line of " + std::to_string(line.size()) + " characters",
                     "it is longer than any folder path can be");
    std::string shown = "the script line \"" + line + "\"";
    if (!staysInside(line))
        return fault({}, std::move(shown), "it names a folder outside the scenario store");
    fs::path folder = locate(folders_, store_, line);
    auto known = checked_.find(folder);
    if (known == checked_.end()) {
        // What cannot be told is kept, for its listing to say why.
        if (noFolderThere(files_, folder))
            return fault(folder, std::move(shown), "there is no such folder");
        const bool inside = resolvesWithin(folder, store_);
        if (const std::error_code why = inside ? std::error_code() : whyUnresolved(folder))
            throw FileError(Problem{folder, "Looking for the folder", why.message()});
        known = checked_.emplace(std::move(folder), inside).first;
    }
    if (!known->second)
        return fault(known->first, std::move(shown), "the folder lies outside the scenario store once links are resolved");
    return named_.emplace(line, &known->first).first->second;
}

fs::path scriptPath(FileSystem& files, const fs::path& store, std::string_view scriptName)
{
    return locate(files, locate(files, store, "Autoscripts"), scriptName);
}

bool isScriptName(std::string_view scriptName)
{
    return isPlainName(scriptName) && !hasControlCharacters(scriptName);
}

std::vector<std::string> readScriptLines(FileSystem& files, const fs::path& script)
{
    return readingFile(script, "Reading the script", [&] { return textFileLines(files.readFile(script)); });
}

ScriptLoad::ScriptLoad(FileSystem& files, const LoadPlaces& places, std::string_view scriptName)
    : files_(files), places_(places), folders_(files)
{
    const fs::path script = scriptPath(files, places.store, scriptName);
    if (!isScriptName(scriptName))
        throw FileError(Problem{script, "Reading the script", "a script is named by a plain file name"});
    found_ = ScriptFolderFinder(files, folders_, places.store).find(readScriptLines(files, script));
    for (const fs::path& folder : found_.loads)
        folders_.entries(folder);
}

LoadResult ScriptLoad::copy(LoadObserver& observer)
{
    LoadResult result;
    FolderCopier copier(files_, places_, observer, result);
    for (const LineFault& fault : found_.faults)
        result.skipped.push_back({fault.folder, "Loading " + fault.shown, fault.reason + "; the line was skipped"});
    // The rest only counted.
    result.skipped.resize(found_.faultCount);
    const std::vector<fs::path>& loads = found_.loads;
    std::map<fs::path, std::vector<const FolderEntry*>> copied;
    for (const fs::path& folder : loads)
        copied.emplace(folder, loadedFiles(folder, folders_.entries(folder), places_.store));
    // Only the names may differ: a file new to the game folder is named by the folder that
    // brought it first.
    std::unordered_map<std::string, std::string> firstNames;
    for (const fs::path& folder : found_.firstNamed) {
        std::vector<std::string> names;
        for (const FolderEntry* entry : copied.at(folder))
            names.push_back(entry->name);
        sortNames(names); // the order a folder is copied in
        for (std::string& name : names)
            firstNames.try_emplace(foldedName(name), std::move(name));
    }
    copier.nameFilesAsFirstCopied(std::move(firstNames));
    std::unordered_map<std::string, std::size_t> lastFolders;
    for (std::size_t index = 0; index < loads.size(); ++index) {
        for (const FolderEntry* entry : copied.at(loads[index])) {
            if (!isPatchFile(entry->name))
                lastFolders.insert_or_assign(foldedName(entry->name), index);
        }
    }
    copier.copyOnlyTheLast(std::move(lastFolders));
    // A patch that the eaw.exe of a folder loaded after it replaces is only checked, not applied:
    // loading the lines in turn, it may have met another eaw.exe than it would meet now, and it
    // leaves nothing either way.
    std::size_t lastExe = 0;
    for (std::size_t index = 0; index < loads.size(); ++index) {
        if (std::ranges::any_of(copied.at(loads[index]),
                                [](const FolderEntry* file) { return sameNameIgnoringCase(file->name, "eaw.exe"); }))
            lastExe = index;
    }
    for (std::size_t index = 0; index < loads.size(); ++index)
        copier.copy(loads[index], folders_.entries(loads[index]), index < lastExe ? Patches::Replaced : Patches::Apply,
                    index);
    return result;
}

LoadResult loadScript(FileSystem& files, const LoadPlaces& places, std::string_view scriptName,
                      LoadObserver& observer)
{
    return ScriptLoad(files, places, scriptName).copy(observer);
}

LoadResult copyDateSet(FileSystem& files, const LoadPlaces& places, const fs::path& dateSet, LoadObserver& observer)
{
    LoadResult result;
    if (!resolvesWithin(dateSet, places.store)) {
        result.skipped.push_back({dateSet, "Copying the date set",
                                  "the folder lies outside the scenario store once links are resolved; nothing was copied"});
        return result;
    }
    FolderCopier copier(files, places, observer, result);
    FolderCache folders(files);
    copier.copy(dateSet, folders.entries(dateSet), Patches::CopyAsFiles);
    return result;
}
