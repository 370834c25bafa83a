/*
 * Reads the game folder into one FolderState, taking only the parts whose bits are set in `parts`,
 * always in the order record, lists, music, aircraft, online, undo. Each read except the undo part
 * runs inside `reading`, so a FileError becomes one report under that part's summary and later
 * parts still run. The state is marked done before anything is read, so failures only add reports.
 * statusFacts and namesListed then turn a filled state into the --status facts and the --list
 * names without touching the disk again.
 */
#include "core/operations/FolderState.h"

#include "core/aircraft/PlaneNames.h"
#include "core/aircraft/SlotRecord.h"
#include "core/base/GamePath.h"
#include "core/dated/DatedRoad.h"
#include "core/files/Locate.h"
#include "core/operations/LoadingRoad.h"
#include "core/online/EawIni.h"
#include "core/operations/FolderChanges.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Runs `read`; a file it could not use is reported under `summary`, and what it would have
// filled stays empty.
template <typename Read>
void reading(Outcome& state, const char* summary, Read read)
{
    // Only FileError is caught; any other exception leaves this function, and whatever `read`
    // assigned before a throw stays in place.
    try {
        read();
    } catch (const FileError& error) {
        state.reports.push_back({summary, {error.problem()}});
    }
}

// A file the game folder may lack: a clean-up removes the plane-name table and the mission
// files, and a fresh folder has no load record. Such a file that is not there is none.
std::optional<fs::path> presentFile(FileSystem& files, const fs::path& folder, std::string_view name)
{
    // locate finds the name in any letter case; a file that is absent gives nullopt here rather
    // than a FileError, so the caller reports nothing for it.
    const fs::path file = locate(files, folder, name);
    if (!isThere(files, file))
        return std::nullopt;
    return file;
}

void readLists(FileSystem& files, const LoadPlaces& places, FolderState& state)
{
    // The FileList built by listScripts replaces the one made in the constructor.
    reading(state, "The scripts could not be listed.", [&] { state.scripts = listScripts(files, places.store); });
    // The saves list keeps the "*.sve" filter from the constructor; only its folder is set here.
    reading(state, "The saves could not be listed.",
            [&] { state.saves.setPath(locate(files, places.gameFolder, "Savedata")); });
    reading(state, "The date sets could not be listed.", [&] {
        // The list is built locally and moved in only at the end, so a missing folder or a throw
        // leaves dateSets as nullopt.
        FolderList sets(files);
        listDateSets(files, sets, places.store);
        // A store without date sets is an ordinary one.
        if (noFolderThere(files, sets.path()))
            return;
        state.dateSets = std::move(sets);
    });
}

void readMusic(FileSystem& files, const LoadPlaces& places, FolderState& state)
{
    reading(state, "The music sets could not be read.", [&] {
        // A missing VK.ini comes back as nullopt and is turned into a FileError, so it is reported
        // under the music summary like an unreadable one.
        const fs::path file = locate(files, places.store, "VK.ini");
        const std::optional<MusicSettings> settings = readMusicSettings(files, file);
        if (!settings)
            throw FileError({file, "Reading", "the file does not exist"});
        state.musicCaption = settings->caption;
        // The folder state is worked out from every name VK.ini gives, including names of folders
        // the game needs.
        state.music = musicStateOf(files, places.gameFolder, settings->names);
        // The listed sets leave out names of folders the game needs, so the player is never
        // offered one of those.
        std::ranges::copy_if(settings->names, std::back_inserter(state.musicSets),
                             [&](const std::string& name) { return !isNeededFolder(files, places.gameFolder, name); });
        // Skipped lines of VK.ini and the music state's own problems go into one report rather
        // than two.
        Problems skipped = settings->problems;
        skipped.insert(skipped.end(), state.music.problems.begin(), state.music.problems.end());
        if (!skipped.empty())
            state.reports.push_back(
                {"Some lines of VK.ini were skipped: they name no usable music set, or no more sets fit.", skipped});
        // One set without a folder is expected; two or more get a separate report with no details.
        if (state.music.withoutFolder.size() > 1)
            state.reports.push_back({unknownActiveSetText(state.music), {}});
    });
}

void readAircraft(FileSystem& files, const LoadPlaces& places, FolderState& state)
{
    // A scenario need not bring a table: without one there is nothing to choose from.
    reading(state, "The aircraft list stays empty: the plane-name table could not be used.", [&] {
        // A table that is absent leaves planes empty with no report; one that is there but
        // unreadable is reported.
        if (const std::optional<fs::path> table = presentFile(files, places.gameFolder, "pnames.str"))
            state.planes = planeEntries(readPlaneNames(files, *table));
    });
    reading(state, "The current AI slots cannot be shown.", [&] {
        // Without misn40.dat, slots stays nullopt and every slot fact prints empty.
        if (const std::optional<fs::path> mission = presentFile(files, places.gameFolder, "misn40.dat"))
            state.slots = readSlotBytes(files, *mission);
    });
}

// "on" or "off" for the key's value; the value itself when it is neither.
std::string switchValue(const std::vector<std::string>& lines, std::string_view key)
{
    // A missing key gives an empty string, which is neither "1" nor "0" and so stays empty; "2"
    // would be returned as "2".
    const std::string value = keyValue(lines, key).value_or(std::string());
    return value == "1" ? "on" : value == "0" ? "off" : value;
}

void readOnline(FileSystem& files, const LoadPlaces& places, FolderState& state)
{
    reading(state, "eaw.ini could not be read.", [&] {
        const EawIni ini = readEawIni(files, locate(files, places.gameFolder, "eaw.ini"));
        state.startOnGround = switchValue(ini.lines, "StartOnGround=");
        state.noAi = switchValue(ini.lines, "NoAI=");
    });
}

// These calls are not wrapped in `reading`, so an exception from them leaves readFolderState; the
// set-aside reports are appended as they come.
void readUndo(FileSystem& files, const LoadPlaces& places, FolderState& state)
{
    // Only what this program made counts: a game folder copied from elsewhere has neither.
    state.changeToUndo = changeToUndo(files, places);
    state.originalKept = originalExeKept(files, places);
    SetAsideList setAside = setAsideRecords(files, places);
    state.setAside = std::move(setAside.records);
    state.reports.insert(state.reports.end(), setAside.reports.begin(), setAside.reports.end());
}

// A bit test: with parts = Lists|Music = 6, Music gives 6 & 4 = 4, asked; Record gives 6 & 1 = 0,
// not asked.
bool asked(FolderParts parts, FolderPart part)
{
    return (parts & unsigned(part)) != 0;
}

} // namespace

// Only the saves list carries a name filter; the scripts list is replaced by readLists.
FolderState::FolderState(FileSystem& files) : scripts(files), saves(files, "*.sve") {}

FolderState readFolderState(FileSystem& files, const LoadPlaces& places, FolderParts parts)
{
    FolderState state(files);
    // Done from the start: a failed part shows empty and adds a report, it never makes the whole
    // reading fail.
    state.done = true;
    if (asked(parts, FolderPart::Record)) {
        reading(state, "The record of the last load could not be read.", [&] {
            const fs::path file = loadRecordPath(files, places.store);
            // No record file means no load yet: the record stays a default LoadRecord and nothing
            // is reported.
            if (isThere(files, file))
                state.record = readLoadRecord(files, file);
        });
    }
    if (asked(parts, FolderPart::Lists))
        readLists(files, places, state);
    if (asked(parts, FolderPart::Music))
        readMusic(files, places, state);
    if (asked(parts, FolderPart::Aircraft))
        readAircraft(files, places, state);
    if (asked(parts, FolderPart::Online))
        readOnline(files, places, state);
    if (asked(parts, FolderPart::Undo))
        readUndo(files, places, state);
    return state;
}

std::vector<std::pair<std::string, std::string>> statusFacts(const FolderState& state)
{
    // Keys come in a fixed order, the same order gameStatus gives, with empty values where a part
    // was not read.
    std::vector<std::pair<std::string, std::string>> facts{
        {"script", state.record.script},
        {"date-set", state.record.dateSet},
        {"music", state.music.active.value_or(std::string())},
    };
    constexpr std::array<const char*, 4> slotKeys{"allied-fighter", "axis-fighter", "allied-bomber", "axis-bomber"};
    for (std::size_t slot = 0; slot < slotKeys.size(); ++slot) {
        std::string value;
        if (state.slots) {
            // A slot's number indexes the plane table; with 10 entries, 3 prints entry 3 and 12
            // prints "12".
            const auto plane = std::size_t((*state.slots)[slot]);
            value = plane < state.planes.size() ? state.planes[plane] : std::to_string(plane);
        }
        facts.emplace_back(slotKeys[slot], value);
    }
    facts.emplace_back("groundstart", state.startOnGround);
    facts.emplace_back("no-ai", state.noAi);
    facts.emplace_back("undo", state.changeToUndo.value_or(std::string()));
    // A set-aside record outside the undo area is taken as a kept copy of the original.
    const bool originalSetAside =
        std::ranges::any_of(state.setAside, [](const SetAsideRecord& record) { return !record.undoArea; });
    // "kept" wins over the set-aside note; with neither, the value is empty.
    facts.emplace_back("original-eaw.exe", state.originalKept ? "kept"
                                           : originalSetAside ? "not known (a kept copy was set aside)"
                                                              : "");
    std::string setAside;
    for (const SetAsideRecord& record : state.setAside)
        setAside += (setAside.empty() ? "" : ", ") + record.name + " (" + std::to_string(record.bytes) + " bytes)";
    facts.emplace_back("set-aside", setAside);
    return facts;
}

const std::vector<std::string>& listKinds()
{
    // Built once on first call; the order is the order --list kinds are offered.
    static const std::vector<std::string> kinds{"scripts", "saves", "date-sets", "music", "aircraft"};
    return kinds;
}

FolderPart partListed(const std::string& kind)
{
    // Every kind other than music and aircraft, an unknown one included, maps to the Lists part.
    return kind == "music" ? FolderPart::Music : kind == "aircraft" ? FolderPart::Aircraft : FolderPart::Lists;
}

std::vector<std::string> namesListed(const FolderState& state, const std::string& kind)
{
    if (kind == "scripts")
        return state.scripts.entries();
    if (kind == "saves")
        return state.saves.entries();
    if (kind == "date-sets")
        return state.dateSets ? state.dateSets->names() : std::vector<std::string>();
    if (kind == "music")
        return state.musicSets;
    if (kind == "aircraft")
        return state.planes;
    // An unknown kind lists nothing.
    return {};
}
