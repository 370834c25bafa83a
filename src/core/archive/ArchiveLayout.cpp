/*
 * Decides where each archive entry goes in the scenario store by judging the archive's layout as a
 * whole. A Level views the entries from one root, matches folder names without regard to letter
 * case, and records its direct children with their first spelling. layoutAt tries three layouts at
 * a level in a fixed order: a Scenario folder (game folder), then an Autoscripts folder (store),
 * then loose top scripts whose lines name held folders. recogniseLayout tries the archive's top
 * first, then its single top folder, adds the macOS details folder to what is left out, and
 * otherwise throws, listing the top level.
 */
#include "core/archive/ArchiveLayout.h"

#include "core/base/GamePath.h"
#include "core/base/Problem.h"
#include "core/base/TextLines.h"

#include <algorithm>
#include <set>

namespace {

using Path = std::vector<std::string>;

// Top-level names shown when the layout is refused; the rest are counted.
constexpr std::size_t shownNames = 20;

// macOS's archiver puts its copies of file details under this top folder, beside the content.
bool isMacDetails(const ArchiveEntry& entry)
{
    // Reads path.front() unchecked, so each entry must have at least one path part.
    return foldedName(entry.path.front()) == "__macosx";
}

// An entry of the level looked at: the first spelling of its name, and whether it is a folder.
struct Child {
    std::string name;
    bool folder = false;
};

// The archive looked at from one of its folders (its top, or its one top folder).
class Level {
public:
    Level(const std::vector<ArchiveEntry>& entries, Path root) : entries_(entries), root_(std::move(root))
    {
        for (const ArchiveEntry& entry : entries_) {
            // Skips the entry that is the root folder itself; it is no child of this level.
            if (!holds(entry) || entry.path.size() == root_.size())
                continue;
            // An entry deeper than one part below the root makes its child a folder, even when the
            // archive lists no entry for that folder.
            const bool folder = entry.folder || entry.path.size() > root_.size() + 1;
            // try_emplace keeps the spelling of the first entry seen for a folded name. The next
            // line ORs the folder flag, so a later entry cannot turn a folder back into a file.
            auto [child, added] = children_.try_emplace(foldedName(entry.path[root_.size()]), Child{entry.path[root_.size()], folder});
            child->second.folder = child->second.folder || folder;
        }
    }

    // Whether an entry lies at or below this level; never what macOS adds.
    bool holds(const ArchiveEntry& entry) const
    {
        // The root's parts are compared part by part, ignoring letter case.
        return !isMacDetails(entry) && entry.path.size() >= root_.size()
            && std::equal(root_.begin(), root_.end(), entry.path.begin(),
                          [](const std::string& a, const std::string& b) { return sameNameIgnoringCase(a, b); });
    }
    // The child of this level an entry lies in, folded.
    std::string childOf(const ArchiveEntry& entry) const { return foldedName(entry.path[root_.size()]); }
    // skip 0 keeps the child part, and skip 1 drops it. With root {"Pack"}, the entry
    // Pack/Scenario/a/b.txt gives {"a", "b.txt"} with skip 1.
    Path below(const ArchiveEntry& entry, std::size_t skip) const
    {
        return Path(entry.path.begin() + std::ptrdiff_t(root_.size() + skip), entry.path.end());
    }
    const std::map<std::string, Child>& children() const { return children_; }
    bool hasFolder(const std::string& folded) const
    {
        const auto found = children_.find(folded);
        return found != children_.end() && found->second.folder;
    }
    std::size_t depth() const { return root_.size(); }

private:
    // A reference: the entries vector must outlive the Level.
    const std::vector<ArchiveEntry>& entries_;
    Path root_;
    std::map<std::string, Child> children_;
};

// Every folder the archive holds below `level`, folded and "/" joined.
std::set<std::string> foldersBelow(const std::vector<ArchiveEntry>& entries, const Level& level)
{
    std::set<std::string> folders;
    for (const ArchiveEntry& entry : entries) {
        if (!level.holds(entry))
            continue;
        const Path rest = level.below(entry, 0);
        std::string key;
        // For a file, the last part is its name and is not added, so only folder prefixes go in;
        // for a folder entry, every prefix does. For example, {"Maps", "Alps", "x.dat"} adds
        // "maps" and "maps/alps".
        for (std::size_t part = 0; part + (entry.folder ? 0 : 1) < rest.size(); ++part) {
            key += (part ? "/" : "") + foldedName(rest[part]);
            folders.insert(key);
        }
    }
    return folders;
}

// Whether a script's lines name a folder the archive holds.
bool namesHeldFolder(const std::string& text, const std::set<std::string>& folders)
{
    for (const std::string& line : splitLines(text)) {
        std::string key;
        // Empty parts, as from doubled separators, are skipped, so "Maps//Alps" builds the same
        // key as "Maps/Alps".
        for (std::string_view part : pathComponents(line)) {
            if (!part.empty())
                key += (key.empty() ? "" : "/") + foldedName(part);
        }
        // The whole line must name a held folder. A line that names a file, or a folder the
        // archive lacks, does not count.
        if (!key.empty() && folders.contains(key))
            return true;
    }
    return false;
}

std::optional<ArchiveLayout> layoutAt(const std::vector<ArchiveEntry>& entries, const std::map<std::size_t, std::string>& scriptTexts,
                                      const Level& level)
{
    ArchiveLayout layout;
    layout.places.resize(entries.size());
    const auto leaveOut = [&](const std::string& folded, const std::string& why) {
        // at() needs the name to be a child of the level. Each caller passes a key taken from
        // children() or childOf, which always meets that.
        layout.leftOut.push_back({level.children().at(folded).name, why});
    };
    // The checks run in a fixed order. A level with both Scenario and Autoscripts is taken as a
    // game folder.
    if (level.hasFolder("scenario")) {
        layout.kind = ArchiveLayout::Kind::GameFolder;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const ArchiveEntry& entry = entries[index];
            // Only files below Scenario are placed, with Scenario and everything above it dropped.
            // Everything else at this level is left out below.
            if (level.holds(entry) && entry.path.size() > level.depth() + 1 && !entry.folder
                && level.childOf(entry) == "scenario")
                layout.places[index] = level.below(entry, 1);
        }
        for (const auto& [folded, child] : level.children()) {
            if (folded != "scenario")
                leaveOut(folded, child.folder ? "a folder of the game folder, not of the scenario store"
                                              : "a file of the game folder, not of the scenario store");
        }
        return layout;
    }
    if (level.hasFolder("autoscripts")) {
        layout.kind = ArchiveLayout::Kind::Store;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            // The depth test refuses the root entry itself. Every file at or below the level keeps
            // its path from the level down.
            if (level.holds(entries[index]) && !entries[index].folder && entries[index].path.size() > level.depth())
                layout.places[index] = level.below(entries[index], 0);
        }
        return layout;
    }
    const std::set<std::string> folders = foldersBelow(entries, level);
    std::set<std::size_t> scripts;
    for (const auto& [index, text] : scriptTexts) {
        // Only scripts directly at this level count. A script's text decides, not its name.
        if (level.holds(entries[index]) && entries[index].path.size() == level.depth() + 1 && namesHeldFolder(text, folders))
            scripts.insert(index);
    }
    // No layout here lets recogniseLayout try the one top folder next.
    if (scripts.empty())
        return std::nullopt;
    layout.kind = ArchiveLayout::Kind::LooseScripts;
    std::set<std::string> loose;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ArchiveEntry& entry = entries[index];
        if (!level.holds(entry) || entry.folder || entry.path.size() == level.depth())
            continue;
        if (scripts.contains(index))
            layout.places[index] = Path{"Autoscripts", entry.path.back()};
        else if (entry.path.size() > level.depth() + 1)
            layout.places[index] = level.below(entry, 0);
        else
            loose.insert(level.childOf(entry));
    }
    for (const std::string& folded : loose)
        leaveOut(folded, "a loose file that no script of the archive is; it has no place in the store");
    return layout;
}

std::string topLevelOf(const Level& top)
{
    std::string shown;
    std::size_t count = 0;
    for (const auto& [folded, child] : top.children()) {
        // count runs over all children, but only the first 20 (in folded order) are named. With 23
        // children, the text ends in " and 3 more".
        if (count++ < shownNames)
            shown += (shown.empty() ? "" : ", ") + child.name + (child.folder ? "/" : "");
    }
    if (count > shownNames)
        shown += " and " + std::to_string(count - shownNames) + " more";
    // An archive with nothing at its top (or only macOS details) shows "nothing".
    return shown.empty() ? "nothing" : shown;
}

} // namespace

bool isListedScriptName(std::string_view name)
{
    // An empty name starts with neither digit and is not listed.
    return name.starts_with('3') || name.starts_with('4');
}

ArchiveLayout recogniseLayout(const std::vector<ArchiveEntry>& entries, const std::map<std::size_t, std::string>& scriptTexts)
{
    const Level top(entries, {});
    std::optional<ArchiveLayout> layout = layoutAt(entries, scriptTexts, top);
    // The second try happens only when the top holds exactly one child and it is a folder. Its
    // first spelling becomes the root, and holds matches it in any letter case.
    if (!layout && top.children().size() == 1 && top.children().begin()->second.folder)
        layout = layoutAt(entries, scriptTexts, Level(entries, {top.children().begin()->second.name}));
    if (layout) {
        // All such entries share one top name, so the first one found stands for them all.
        const auto mac = std::ranges::find_if(entries, isMacDetails);
        if (mac != entries.end())
            layout->leftOut.push_back({mac->path.front(), "macOS's copies of file details, no part of the scenario"});
        return *layout;
    }
    throw FormatError("its layout is not one of a scenario. Its top level holds " + topLevelOf(top)
                      + "; looked for, at the top or in one top folder: a folder Scenario (a game folder), a folder "
                        "Autoscripts beside content folders (a scenario store), or scripts named 3... or 4... whose "
                        "lines name folders the archive holds");
}
