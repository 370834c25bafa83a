/*
 * Builds a ChangePlan from what a PlanningFileSystem holds after a planned load and what a
 * PlanObserver heard, then condenses a plan to one line. planOf sorts each planned file into
 * removed, added, replaced or rewritten, takes the renames from the planned folders, gathers
 * overrides from both the copies made and those replaced later, and lists the patches heard. Each
 * path becomes a name relative to the game folder, and the program's own are dropped. Rewritten
 * text files get a line-by-line comparison with only the first lines kept. planSummary reads only
 * a finished plan's sizes and patch results.
 */
#include "core/preview/ChangePlan.h"

#include "core/base/GamePath.h"
#include "core/base/TextLines.h"

#include <algorithm>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Changed lines shown per rewritten file; the rest are counted.
constexpr std::size_t shownLines = 20;

// A name relative to the game folder, "/" separated; none for what lies outside it or is the
// program's own. By the paths' texts, which the plan's paths share with the game folder's: a
// plan holds thousands of them.
std::optional<std::string> playersName(const fs::path& path, const fs::path& gameFolder)
{
    // A path outside the game folder yields none here and is left out of the plan.
    std::optional<std::string> name = utf8NameBelow(path, gameFolder);
    if (!name)
        return std::nullopt;
    // The program's own names all begin with a dot: only such parts are looked at.
    for (std::size_t dot = name->find('.'); dot != std::string::npos; dot = name->find('.', dot + 1)) {
        // Only a dot that starts the name or follows a "/" starts a part; a dot inside a part, as
        // in "Data/x.txt", is skipped.
        if (dot > 0 && (*name)[dot - 1] != '/')
            continue;
        // For "Data/.lock" the dot is at 5 and no "/" follows, so find gives npos; npos minus 5 is
        // still huge, and substr takes the rest, ".lock".
        if (isProgramsOwnName(std::string_view(*name).substr(dot, name->find('/', dot) - dot)))
            return std::nullopt;
    }
    return name;
}

// Where a file comes from: its name in the game folder, or its full name outside it (a store
// that is a link to another disk); none for a file the program kept.
std::optional<std::string> sourceName(const fs::path& path, const fs::path& gameFolder)
{
    // A name in the game folder that the player sees is its own source name.
    if (const std::optional<std::string> name = playersName(path, gameFolder))
        return name;
    const fs::path relative = path.lexically_relative(gameFolder);
    // A path below the game folder that playersName refused is one of the program's own, so it has
    // no source. A relative path that is empty or begins with ".." lies outside and keeps its full
    // name.
    if (!relative.empty() && *relative.begin() != "..")
        return std::nullopt;
    return utf8Name(path);
}

// A single zero byte makes the bytes count as not text; an empty string counts as text.
bool isText(const std::string& bytes)
{
    return bytes.find('\0') == std::string::npos;
}

ChangePlan::Rewrite rewriteOf(std::string file, bool replaced, const std::string& before, const std::string& after)
{
    ChangePlan::Rewrite rewrite{std::move(file), replaced, {}, 0};
    // Bytes that are not text give no lines and a moreLines of 0, with only the file and replaced
    // set.
    if (!isText(before) || !isText(after))
        return rewrite;
    const std::vector<std::string> old = splitLines(before);
    const std::vector<std::string> now = splitLines(after);
    for (std::size_t index = 0; index < std::max(old.size(), now.size()); ++index) {
        std::optional<std::string> was = index < old.size() ? std::optional(old[index]) : std::nullopt;
        std::optional<std::string> is = index < now.size() ? std::optional(now[index]) : std::nullopt;
        if (was == is)
            continue;
        // With 25 changed lines, the first 20 are kept and moreLines ends at 5.
        if (rewrite.lines.size() < shownLines)
            rewrite.lines.push_back({index + 1, std::move(was), std::move(is)});
        else
            ++rewrite.moreLines;
    }
    return rewrite;
}

} // namespace

void PlanObserver::patchApplied(const fs::path& patchFile, std::size_t records)
{
    patches.push_back({patchFile, records, std::nullopt});
}

void PlanObserver::patchRefused(const Problem& problem)
{
    patches.push_back({problem.file, 0, problem.reason});
}

void PlanObserver::fileReplacedLater(const fs::path& source, const fs::path& destination)
{
    replacedLater.push_back({source, destination});
}

ChangePlan planOf(PlanningFileSystem& planning, const LoadPlaces& places, const PlanObserver& observer)
{
    ChangePlan plan;
    FileSystem& disk = planning.disk();
    // The map's order is unspecified, so every list filled here is sorted at the end.
    for (const auto& [path, state] : planning.plannedFiles()) {
        const std::optional<std::string> name = playersName(path, places.gameFolder);
        if (!name)
            continue;
        // Whether the file was there is asked of the disk below, not of the plan, and the answer
        // comes from the cache that listings fill.
        const bool wasThere = planning.kindOnDisk(path).has_value();
        // A file that is gone but was never on the disk, such as one written and then removed
        // within the plan, shows nowhere.
        if (!state) {
            if (wasThere)
                plan.removed.push_back(*name);
            continue;
        }
        // A copy or a move shows as added or replaced; a file the program kept has no source.
        if (state->copyOf) {
            (wasThere ? plan.replaced : plan.added).push_back({*name, sourceName(*state->copyOf, places.gameFolder)});
            continue;
        }
        // Before stays empty for a new file, and replaced is false.
        std::string before;
        if (wasThere) {
            // A file that cannot be read now shows all its new lines.
            try {
                before = disk.readFile(path);
            } catch (const FileError&) {
            }
        }
        plan.rewritten.push_back(rewriteOf(*name, wasThere, before, state->bytes));
    }
    for (const PlanningFileSystem::PlannedFolder& folder : planning.plannedFolders()) {
        const std::optional<std::string> name = playersName(folder.path, places.gameFolder);
        // Only renames are listed here; folders made or removed are not.
        if (!name || folder.gone || !folder.renamedFrom)
            continue;
        // A rename from a name the player does not see is left out.
        if (const std::optional<std::string> from = playersName(*folder.renamedFrom, places.gameFolder))
            plan.renamed.push_back({*from, *name});
    }
    // Each destination name maps to its sources in order. The map keeps names sorted, so
    // overridden needs no sort.
    std::map<std::string, std::vector<std::string>> copiesByName;
    std::set<fs::path::string_type> sourceFolders;
    // A file's copies not made come from folders before the one whose copy stays.
    for (const auto* copies : {&observer.replacedLater, &planning.copies()}) {
        for (const PlanningFileSystem::Copy& copy : *copies) {
            const std::optional<std::string> name = playersName(copy.to, places.gameFolder);
            if (!name)
                continue;
            // A source with no name, one the program kept, still counts as a copy, as an empty
            // string.
            copiesByName[*name].push_back(sourceName(copy.from, places.gameFolder).value_or(std::string()));
            // folderTextOf gives one text for every path of a folder, so the set counts distinct
            // source folders without taking paths apart.
            sourceFolders.emplace(folderTextOf(copy.from));
        }
    }
    for (auto& [name, from] : copiesByName) {
        // A name brought by one source only is a plain copy, not an override.
        if (from.size() > 1)
            plan.overridden.push_back({name, std::move(from)});
    }
    // Patches stay in the order they were heard and are not sorted.
    for (const PlanObserver::Heard& patch : observer.patches) {
        plan.patches.push_back(
            {sourceName(patch.file, places.gameFolder).value_or(std::string()), patch.records, patch.whyNotApplied});
        sourceFolders.emplace(folderTextOf(patch.file));
    }
    plan.sourceFolders = sourceFolders.size();
    const auto byFile = [](const auto& a, const auto& b) { return a.file < b.file; };
    std::ranges::sort(plan.removed);
    std::ranges::sort(plan.added, byFile);
    std::ranges::sort(plan.replaced, byFile);
    std::ranges::sort(plan.rewritten, byFile);
    // Renames are sorted by their old name.
    std::ranges::sort(plan.renamed, {}, &ChangePlan::Rename::from);
    return plan;
}

std::string planSummary(const ChangePlan& plan)
{
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return std::to_string(count) + ' ' + (count == 1 ? one : many);
    };
    std::vector<std::string> parts;
    if (plan.sourceFolders > 0)
        parts.push_back(counted(plan.sourceFolders, "folder", "folders"));
    // Replaced files are counted in the files copied and again in their own part, as in "231
    // files, 12 replace game files".
    if (const std::size_t copied = plan.added.size() + plan.replaced.size(); copied > 0)
        parts.push_back(counted(copied, "file", "files"));
    if (!plan.replaced.empty())
        parts.push_back(std::to_string(plan.replaced.size())
                        + (plan.replaced.size() == 1 ? " replaces a game file" : " replace game files"));
    if (!plan.removed.empty())
        parts.push_back(counted(plan.removed.size(), "file removed", "files removed"));
    if (!plan.patches.empty()) {
        std::size_t records = 0;
        // The patches fit only while none was refused; a single refusal makes the whole part read
        // "does not fit".
        bool fit = true;
        for (const ChangePlan::Patch& patch : plan.patches) {
            records += patch.records;
            fit = fit && !patch.whyNotApplied;
        }
        parts.push_back(counted(plan.patches.size(), "patch", "patches") + " (" + counted(records, "record", "records")
                        + (fit ? ", fits)" : ", does not fit)"));
    }
    if (!plan.renamed.empty())
        parts.push_back(counted(plan.renamed.size(), "folder renamed", "folders renamed"));
    // A load always writes its record: what else it does says more.
    if (parts.empty() && !plan.rewritten.empty())
        parts.push_back(counted(plan.rewritten.size(), "file rewritten", "files rewritten"));
    // An empty plan, or one that only rewrites nothing, reads "changes nothing".
    if (parts.empty())
        return "changes nothing";
    std::string line = parts.front();
    for (std::size_t index = 1; index < parts.size(); ++index)
        line += ", " + parts[index];
    return line;
}
