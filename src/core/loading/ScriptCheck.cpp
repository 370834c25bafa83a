#include "core/loading/ScriptCheck.h"

#include "core/loading/PatchFile.h"
#include "core/loading/ScriptLoader.h"
#include "core/files/FolderCache.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

bool isExecutable(std::string_view name)
{
    return sameNameIgnoringCase(name, "eaw.exe");
}

class ScriptChecker {
public:
    ScriptChecker(FileSystem& files, const LoadPlaces& places, StoreFindings& findings)
        : files_(files), places_(places), findings_(findings), folders_(files), finder_(files, folders_, places.store),
          gameExe_(sizeOf(locate(files, places.gameFolder, "eaw.exe")))
    {
    }

    void check(const fs::path& script)
    {
        std::vector<std::string> lines;
        try {
            lines = readScriptLines(files_, script);
        } catch (const FileError& error) {
            findings_.add(StoreFinding::ScriptLines, script, error.problem().reason);
            return;
        }
        try {
            const ScriptFolders found = finder_.find(lines);
            for (const LineFault& fault : found.faults)
                findings_.add(StoreFinding::ScriptLines, script, fault.shown + ": " + fault.reason);
            findings_.tally(StoreFinding::ScriptLines, found.faultCount - found.faults.size());
            checkPatches(script, found.loads);
        } catch (const FileError& error) {
            // A load of the script is refused for it.
            findings_.add(StoreFinding::ScriptLines, error.problem().file,
                          error.problem().reason + "; \"" + utf8Name(script.filename()) + "\" cannot be loaded");
        }
    }

private:
    // The files of a folder in the order a load copies them: the names a load takes, sorted.
    const std::vector<std::string>& loadedNames(const fs::path& folder)
    {
        const auto known = loaded_.find(folder);
        if (known != loaded_.end())
            return known->second;
        std::vector<std::string> names;
        for (const FolderEntry* entry : loadedFiles(folder, folders_.entries(folder), places_.store))
            names.push_back(entry->name);
        sortNames(names);
        return loaded_.emplace(folder, std::move(names)).first->second;
    }

    // Follows the load through its folders: a patch meets the eaw.exe copied last before it, or
    // the game's own; one that the eaw.exe of a later folder replaces is only read, as the load
    // only reads it.
    void checkPatches(const fs::path& script, const std::vector<fs::path>& loads)
    {
        std::vector<const std::vector<std::string>*> names;
        std::size_t lastExe = 0;
        for (std::size_t index = 0; index < loads.size(); ++index) {
            names.push_back(&loadedNames(loads[index]));
            if (std::ranges::any_of(*names.back(), isExecutable))
                lastExe = index;
        }
        std::optional<std::uint64_t> image = gameExe_;
        std::unordered_map<std::string, const fs::path*> broughtBy;
        for (std::size_t index = 0; index < loads.size(); ++index) {
            for (const std::string& name : *names[index]) {
                const fs::path file = loads[index] / pathFromUtf8(name);
                if (isExecutable(name))
                    image = sizeOf(file);
                if (!isPatchFile(name))
                    continue;
                const auto [first, fresh] = broughtBy.try_emplace(foldedName(name), &loads[index]);
                if (!fresh && *first->second != loads[index])
                    findings_.add(StoreFinding::PatchFilesTwice, script,
                                  "\"" + name + "\" is brought by both \"" + shown(*first->second) + "\" and \""
                                      + shown(loads[index]) + "\"; a load applies both");
                checkPatch(file, index < lastExe ? std::nullopt : image);
            }
        }
    }

    // Reads a patch file, and when the size of the eaw.exe it meets is known, fits it to that.
    void checkPatch(const fs::path& patch, std::optional<std::uint64_t> image)
    {
        if (!checked_.emplace(patch, image).second)
            return;
        try {
            const std::vector<PatchRecord> records = readPatchRecords(files_, patch);
            if (const std::optional<std::string> misfit = image ? patchMisfit(records, *image) : std::nullopt)
                findings_.add(StoreFinding::PatchFiles, patch, *misfit);
        } catch (const FileError& error) {
            if (malformed_.insert(patch).second)
                findings_.add(StoreFinding::PatchFiles, patch, error.problem().reason);
        }
    }

    // The size of an executable; none when it cannot be told, and then no patch is fitted to it.
    std::optional<std::uint64_t> sizeOf(const fs::path& executable)
    {
        const auto known = sizes_.find(executable);
        if (known != sizes_.end())
            return known->second;
        std::optional<std::uint64_t> size;
        try {
            size = files_.fileSize(executable);
        } catch (const FileError&) {
            size.reset(); // a load could not patch it either, and says so
        }
        return sizes_.emplace(executable, size).first->second;
    }

    std::string shown(const fs::path& folder) const
    {
        return utf8Name(folder.lexically_relative(places_.gameFolder));
    }

    FileSystem& files_;
    const LoadPlaces& places_;
    StoreFindings& findings_;
    FolderCache folders_;
    ScriptFolderFinder finder_;
    std::map<fs::path, std::vector<std::string>> loaded_;
    std::map<fs::path, std::optional<std::uint64_t>> sizes_;
    std::optional<std::uint64_t> gameExe_;
    std::set<std::pair<fs::path, std::optional<std::uint64_t>>> checked_;
    std::set<fs::path> malformed_;
};

} // namespace

void checkScripts(FileSystem& files, const LoadPlaces& places, const std::vector<fs::path>& scripts,
                  StoreFindings& findings)
{
    ScriptChecker checker(files, places, findings);
    for (const fs::path& script : scripts)
        checker.check(script);
}
