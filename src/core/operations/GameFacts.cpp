/*
 * Builds the --status facts and the --list names straight from the disk, one call at a time,
 * without a FolderState. Every read goes through orNone or orNoneIfThere, which turn a FileError
 * into an entry of one shared `unread` list and give nullopt, so a failed read shows as an empty
 * value or a left-out name. tellUnread then marks the outcome done and adds at most one report
 * holding every problem, under a single summary. The status keys and their order match
 * statusFacts.
 */
#include "core/operations/GameFacts.h"

#include "core/operations/SetAsideRecords.h"

#include <algorithm>

#include "core/aircraft/PlaneNames.h"
#include "core/aircraft/SlotRecord.h"
#include "core/dated/DatedRoad.h"
#include "core/music/MusicSets.h"
#include "core/loading/LoadRecord.h"
#include "core/loading/LoadingRoad.h"
#include "core/online/EawIni.h"
#include "core/operations/FolderChanges.h"
#include "core/files/FileList.h"
#include "core/files/FolderList.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"

#include <array>
#include <optional>

namespace fs = std::filesystem;

namespace {

// What a read gives, or none when it fails; then the failure goes to `unread`.
template <typename Read>
auto orNone(Problems& unread, Read read) -> std::optional<decltype(read())>
{
    // The result is read()'s value wrapped in an optional; nullopt means the read threw a
    // FileError and it is now in `unread`.
    try {
        return read();
    } catch (const FileError& error) {
        unread.push_back(error.problem());
        return std::nullopt;
    }
}

// The same for a file the game folder may lack, found by `find`: a clean-up removes the
// plane-name table and the mission files, and a fresh folder has no load record. Such a file that
// is not there is none; one whose folder cannot be listed is a failure.
template <typename Find, typename Read>
auto orNoneIfThere(FileSystem& files, Problems& unread, Find find, Read read) -> std::optional<decltype(read(find()))>
{
    // find() runs inside the try too, so a folder that cannot be searched is recorded as a
    // failure.
    return orNone(unread, [&]() -> std::optional<decltype(read(find()))> {
               const fs::path file = find();
               if (!isThere(files, file))
                   return std::nullopt;
               // The inner lambda gives optional<T> and orNone wraps it once more;
               // value_or(nullopt) folds both "absent" and "failed" into nullopt, only the latter
               // leaving a problem behind.
               return read(file);
           })
        .value_or(std::nullopt);
}

// The file of that name in the folder, found in any letter case.
auto named(FileSystem& files, const fs::path& folder, std::string_view name)
{
    // The lambda holds `files` and `folder` by reference and `name` as a view, so it must be
    // called while all three live, as each caller does at once.
    return [&files, &folder, name] { return locate(files, folder, name); };
}

// An empty optional adds nothing.
void add(Problems& unread, const std::optional<Problem>& problem)
{
    if (problem)
        unread.push_back(*problem);
}

void add(Problems& unread, const Problems& problems)
{
    unread.insert(unread.end(), problems.begin(), problems.end());
}

std::vector<std::string> planeEntriesOf(FileSystem& files, const fs::path& gameFolder, Problems& unread)
{
    // An absent table gives an empty list and no problem; an unreadable one gives an empty list
    // and one problem.
    const auto names = orNoneIfThere(files, unread, named(files, gameFolder, "pnames.str"),
                                     [&](const fs::path& table) { return readPlaneNames(files, table); });
    return names ? planeEntries(*names) : std::vector<std::string>();
}

// "on" or "off" for the key's value in eaw.ini; the value itself when it is neither, empty when
// the file has no such line.
std::string switchValue(const std::vector<std::string>& lines, std::string_view key)
{
    const std::string value = keyValue(lines, key).value_or(std::string());
    return value == "1" ? "on" : value == "0" ? "off" : value;
}

// The music sets VK.ini names; a missing file and skipped lines go to `unread`.
std::vector<std::string> musicSetNames(FileSystem& files, const fs::path& store, Problems& unread)
{
    // `file` is set inside the lambda so its path is known for the message when the file turns out
    // to be missing.
    fs::path file;
    const auto settings = orNone(unread, [&] {
        file = locate(files, store, "VK.ini");
        return readMusicSettings(files, file);
    });
    // The outer optional is empty when reading threw, already recorded by orNone; the inner one is
    // empty when the file does not exist, recorded here.
    if (settings && !*settings)
        unread.push_back({file, "Reading", "the file does not exist"});
    if (!settings || !*settings)
        return {};
    // The lines readMusicSettings skipped count as unread too.
    add(unread, (*settings)->problems);
    return (*settings)->names;
}

std::vector<std::string> namesOf(const FileList& list, Problems& unread)
{
    // The listing problem, if any, is recorded; the entries are returned even then, and may be
    // empty.
    add(unread, list.listingProblem());
    return list.entries();
}

// What could not be read, told after the facts.
void tellUnread(Outcome& outcome, const Problems& unread, const std::string& summary)
{
    // Always done: unread files only add a report.
    outcome.done = true;
    if (!unread.empty())
        outcome.reports.push_back({summary, unread});
}

} // namespace

GameStatus gameStatus(FileSystem& files, const LoadPlaces& places)
{
    const fs::path& gameFolder = places.gameFolder;
    const fs::path& store = places.store;
    Problems unread;
    GameStatus outcome;
    auto& status = outcome.facts;
    // No record is no load yet, not a failure.
    const LoadRecord record = orNoneIfThere(files, unread, [&] { return loadRecordPath(files, store); },
                                            [&](const fs::path& file) { return readLoadRecord(files, file); })
                                  .value_or(LoadRecord{});
    // An absent or unreadable record is a default LoadRecord, so both facts print empty.
    status.emplace_back("script", record.script);
    status.emplace_back("date-set", record.dateSet);

    // Problems of VK.ini come in through musicSetNames, those of the folders through
    // music.problems, both into `unread`.
    const MusicState music = musicStateOf(files, gameFolder, musicSetNames(files, store, unread));
    add(unread, music.problems);
    status.emplace_back("music", music.active.value_or(std::string()));

    const std::vector<std::string> planes = planeEntriesOf(files, gameFolder, unread);
    const auto slots = orNoneIfThere(files, unread, named(files, gameFolder, "misn40.dat"),
                                     [&](const fs::path& mission) { return readSlotBytes(files, mission); });
    constexpr std::array<const char*, 4> slotKeys{"allied-fighter", "axis-fighter", "allied-bomber", "axis-bomber"};
    for (std::size_t slot = 0; slot < slotKeys.size(); ++slot) {
        std::string value;
        if (slots) {
            // Same lookup as statusFacts: with 10 planes, 3 prints entry 3 and 12 prints "12".
            const auto plane = std::size_t((*slots)[slot]);
            value = plane < planes.size() ? planes[plane] : std::to_string(plane);
        }
        status.emplace_back(slotKeys[slot], value);
    }

    const auto ini = orNone(unread, [&] { return readEawIni(files, locate(files, gameFolder, "eaw.ini")); });
    // An unreadable eaw.ini gives no lines, so both switch facts print empty.
    const std::vector<std::string> lines = ini ? ini->lines : std::vector<std::string>{};
    status.emplace_back("groundstart", switchValue(lines, "StartOnGround="));
    status.emplace_back("no-ai", switchValue(lines, "NoAI="));
    // Only what this program made counts: a game folder copied from elsewhere has neither.
    status.emplace_back("undo", changeToUndo(files, places).value_or(std::string()));
    const SetAsideList setAside = setAsideRecords(files, places);
    // Only the details of the set-aside reports are kept; their own summaries give way to the one
    // summary below.
    for (const Report& report : setAside.reports)
        add(unread, report.details);
    // A set-aside record outside the undo area counts as a kept copy of the original.
    const bool originalSetAside = std::ranges::any_of(setAside.records, [](const auto& record) { return !record.undoArea; });
    status.emplace_back("original-eaw.exe", originalExeKept(files, places) ? "kept"
                                            : originalSetAside           ? "not known (a kept copy was set aside)"
                                                                         : "");
    std::string setAsideText;
    // Records are joined as "a (10 bytes), b (20 bytes)".
    for (const SetAsideRecord& record : setAside.records)
        setAsideText += (setAsideText.empty() ? "" : ", ") + record.name + " (" + std::to_string(record.bytes) + " bytes)";
    status.emplace_back("set-aside", setAsideText);
    tellUnread(outcome, unread, "Some of the game's files could not be read; what they hold shows empty.");
    return outcome;
}

const std::vector<std::string>& listKinds()
{
    static const std::vector<std::string> kinds{"scripts", "saves", "date-sets", "music", "aircraft"};
    return kinds;
}

NameList listNames(FileSystem& files, const LoadPlaces& places, const std::string& kind)
{
    const fs::path& gameFolder = places.gameFolder;
    const fs::path& store = places.store;
    Problems unread;
    NameList outcome;
    auto& names = outcome.names;
    // An unknown kind fills no names, adds no problem, and still comes back done.
    if (kind == "scripts") {
        names = namesOf(listScripts(files, store), unread);
    } else if (kind == "saves") {
        // A saves list of its own, with the same "*.sve" filter as FolderState uses, pointed at
        // Savedata found in any letter case.
        FileList saves(files, "*.sve");
        saves.setPath(locate(files, gameFolder, "Savedata"));
        names = namesOf(saves, unread);
    } else if (kind == "date-sets") {
        FolderList sets(files);
        listDateSets(files, sets, store);
        // A store with no date-set folder is ordinary, so its listing problem is not recorded.
        if (!noFolderThere(files, sets.path()))
            add(unread, sets.listingProblem());
        for (const fs::path& set : sets.entries())
            names.push_back(utf8Name(set.filename()));
    } else if (kind == "music") {
        const std::vector<std::string> sets = musicSetNames(files, store, unread);
        // The music state is worked out here only for its problems; the names come from VK.ini.
        add(unread, musicStateOf(files, gameFolder, sets).problems);
        for (const std::string& name : sets) {
            // Names of folders the game needs are left out, as in FolderState's music list.
            if (!isNeededFolder(files, gameFolder, name))
                names.push_back(name);
        }
    } else if (kind == "aircraft") {
        names = planeEntriesOf(files, gameFolder, unread);
    }
    tellUnread(outcome, unread, "Some of the game's files could not be read; what they hold is left out.");
    return outcome;
}
