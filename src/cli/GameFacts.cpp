/*
 * Gathers facts about a game folder for printing. gameStatus reads the load record, the music
 * settings, the four AI slots and the eaw.ini switches into ordered key and value pairs, and
 * listNames fills a list of names of one kind. Reads wrapped in orNone turn a FileError into none,
 * so a missing or unreadable file gives empty values instead of failing the whole status. The
 * aircraft names of pnames.str serve both the slot values and the aircraft list.
 */
#include "cli/GameFacts.h"

#include "aircraft/PlaneNames.h"
#include "aircraft/SlotRecord.h"
#include "dated/DatedRoad.h"
#include "frame/MusicSets.h"
#include "loading/LoadRecord.h"
#include "loading/LoadingRoad.h"
#include "online/EawIni.h"
#include "platform/FileList.h"
#include "platform/GamePath.h"
#include "platform/Problem.h"

#include <array>
#include <optional>

namespace {

// Runs the read and gives none when it throws FileError; any other exception passes through.
template <typename Read>
auto orNone(Read read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::vector<std::string> planeEntries(FileSystem& files, const fs::path& gameFolder)
{
    std::vector<std::string> entries;
    const auto names = orNone([&] { return readPlaneNames(files, locate(gameFolder, "pnames.str")); });
    // When pnames.str cannot be read, the loop stops at once and the list stays empty; each entry
    // is built from the plane's index and name.
    for (std::size_t index = 0; names && index < names->size(); ++index)
        entries.push_back(planeEntryText(int(index), (*names)[index]));
    return entries;
}

// "on" or "off" for the key's value in eaw.ini; the value itself when it is neither, empty when
// the file has no such line.
std::string switchValue(const std::vector<std::string>& lines, std::string_view key)
{
    // A missing key gives the empty string; "1" gives on, "0" gives off, and any other value, such
    // as "2", is shown as it stands.
    const std::string value = keyValue(lines, key).value_or(std::string());
    return value == "1" ? "on" : value == "0" ? "off" : value;
}

} // namespace

std::vector<std::pair<std::string, std::string>> gameStatus(FileSystem& files, const fs::path& gameFolder,
                                                            const fs::path& store)
{
    std::vector<std::pair<std::string, std::string>> status;
    // An unreadable record gives a default-constructed LoadRecord rather than an error.
    const LoadRecord record =
        orNone([&] { return readLoadRecord(files, loadRecordPath(store)); }).value_or(LoadRecord{});
    status.emplace_back("script", record.script);
    status.emplace_back("date-set", record.dateSet);

    const auto settings = orNone([&] { return readMusicSettings(files, locate(store, "VK.ini")); });
    // The settings are used only when the read succeeded and its result also holds a value;
    // otherwise the music state is worked out from an empty list.
    const MusicState music = musicStateOf(gameFolder, settings && *settings ? (*settings)->names : std::vector<std::string>{});
    status.emplace_back("music", music.active.value_or(std::string()));

    const std::vector<std::string> planes = planeEntries(files, gameFolder);
    const auto slots = orNone([&] { return readSlotBytes(files, locate(gameFolder, "misn40.dat")); });
    constexpr std::array<const char*, 4> slotKeys{"allied-fighter", "axis-fighter", "allied-bomber", "axis-bomber"};
    // Each slot byte is an index into the plane entries, in the order of slotKeys: with entries A,
    // B and C, a byte of 2 shows C and a byte of 7 shows "7". Without misn40.dat all four values
    // stay empty.
    for (std::size_t slot = 0; slot < slotKeys.size(); ++slot) {
        std::string value;
        if (slots) {
            const auto plane = std::size_t((*slots)[slot]);
            value = plane < planes.size() ? planes[plane] : std::to_string(plane);
        }
        status.emplace_back(slotKeys[slot], value);
    }

    const auto ini = orNone([&] { return readEawIni(files, locate(gameFolder, "eaw.ini")); });
    const std::vector<std::string> lines = ini ? ini->lines : std::vector<std::string>{};
    // The keys are looked up with their "=" included.
    status.emplace_back("groundstart", switchValue(lines, "StartOnGround="));
    status.emplace_back("no-ai", switchValue(lines, "NoAI="));
    return status;
}

// An unknown kind returns false. Scripts, saves and aircraft replace names, while date sets and
// music append to what it holds. Scripts and date sets are not wrapped in orNone, so a FileError
// there reaches the caller.
bool listNames(FileSystem& files, const fs::path& gameFolder, const fs::path& store, const std::string& kind,
               std::vector<std::string>& names)
{
    if (kind == "scripts") {
        names = listScripts(files, store);
    } else if (kind == "saves") {
        // Saves are the entries matching *.sve in the Savedata folder of the game folder.
        FileList saves(files, "*.sve");
        saves.setPath(locate(gameFolder, "Savedata"));
        names = saves.entries();
    } else if (kind == "date-sets") {
        for (const DateSet& set : readDateSets(files, store))
            names.push_back(set.name);
    } else if (kind == "music") {
        const auto settings = orNone([&] { return readMusicSettings(files, locate(store, "VK.ini")); });
        for (const std::string& name : settings && *settings ? (*settings)->names : std::vector<std::string>{}) {
            // Music sets that isNeededFolder reports for the game folder are left out of the list.
            if (!isNeededFolder(gameFolder, name))
                names.push_back(name);
        }
    } else if (kind == "aircraft") {
        names = planeEntries(files, gameFolder);
    } else {
        return false;
    }
    return true;
}
