/*
 * Gathers the problems a check of the scenario store finds, one slot per kind in a fixed array
 * indexed by the kind's enum value. Each slot counts every problem but keeps display lines only
 * for the first shownProblems of them. add records one problem, tally raises a count alone, and of
 * and total read the result. The key table below and the kind list must therefore stay in enum
 * order.
 */
#include "core/loading/StoreFindings.h"

#include "core/base/GamePath.h"
#include "core/base/Problem.h"

const std::array<StoreFinding, storeFindingKinds>& allStoreFindings()
{
    static constexpr std::array<StoreFinding, storeFindingKinds> kinds{
        StoreFinding::ScriptLines, StoreFinding::PatchFiles,    StoreFinding::PatchFilesTwice, StoreFinding::DateSets,
        StoreFinding::MusicSets,   StoreFinding::SeasonScripts, StoreFinding::LetterCase};
    return kinds;
}

std::string_view storeFindingKey(StoreFinding kind)
{
    static constexpr std::array<std::string_view, storeFindingKinds> keys{
        "script-lines", "patch-files", "patch-files-twice", "date-sets", "music-sets", "season-scripts", "letter-case"};
    // The enum value is the index, so ScriptLines gives "script-lines" and LetterCase, the
    // seventh, gives "letter-case".
    return keys[std::size_t(kind)];
}

StoreFindings::StoreFindings(std::filesystem::path gameFolder) : gameFolder_(std::move(gameFolder)) {}

void StoreFindings::add(StoreFinding kind, const std::filesystem::path& file, std::string_view reason)
{
    Found& found = found_[std::size_t(kind)];
    ++found.count;
    // The count has already grown, so count may exceed first.size(): later problems are counted
    // but not listed.
    if (found.first.size() == shownProblems)
        return;
    std::filesystem::path shown = gameFolder_.empty() ? file : file.lexically_relative(gameFolder_);
    // lexically_relative gives an empty path when no relative form exists, for example for another
    // root; the full path is shown then.
    if (shown.empty())
        shown = file;
    // Only the shown name and reason are bounded by shownLine; fileOnDisk keeps the whole relative
    // name.
    found.first.push_back({shownLine(utf8Name(shown)), shownLine(reason), utf8Name(shown)});
}

void StoreFindings::tally(StoreFinding kind, std::size_t more)
{
    found_[std::size_t(kind)].count += more;
}

const StoreFindings::Found& StoreFindings::of(StoreFinding kind) const
{
    return found_[std::size_t(kind)];
}

std::size_t StoreFindings::total() const
{
    std::size_t total = 0;
    for (const Found& found : found_)
        total += found.count;
    return total;
}
