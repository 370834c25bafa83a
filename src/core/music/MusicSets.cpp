/*
 * Reads the music set names of VK.ini and switches the active set by renaming folders directly in
 * the game folder. The active set lives in the folder "Music" and every other set in a folder of
 * its own name. parseMusicSettings and readMusicSettings give the names. musicStateOf sorts them
 * by whether their folder exists and takes the single one without a folder as the active set.
 * chooseMusicSet ties these together and calls switchMusicSet, which first renames "Music" back to
 * the active name and then the chosen folder to "Music", undoing the first rename when the second
 * fails.
 */
#include "core/music/MusicSets.h"

#include "core/files/Fence.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"
#include "core/base/TextLines.h"

#include <algorithm>
#include <array>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view activeFolderName = "Music";
// The folders that the program and the game cannot do without.
constexpr std::array<std::string_view, 2> neededFolderNames{"Scenario", "Savedata"};

// Meant for names isUsableSetName refused; the checks run in this order and the first that applies
// gives the reason. Every other refusal (not plain, control characters, trailing dot or space)
// falls to the last, general text.
std::string whyUnusable(std::string_view name)
{
    if (name.empty())
        return "the name is empty";
    if (sameNameIgnoringCase(name, activeFolderName))
        return "\"Music\" is the folder of the active set, not the name of a set";
    if (isProgramsOwnName(name))
        return "\"" + std::string(name) + "\" is a name the program keeps for its own files";
    if (!isValidUtf8(name))
        return "the name is not UTF-8 text, so the window cannot show it and give the set its name back";
    return "\"" + std::string(name) + "\" is not the plain name of a folder in the game folder";
}

} // namespace

bool isUsableSetName(std::string_view name)
{
    return isPlainName(name) && isValidUtf8(name) && !hasControlCharacters(name)
        && !sameNameIgnoringCase(name, activeFolderName) && !isProgramsOwnName(name) && name.back() != '.'
        && name.back() != ' ';
}

MusicSettings parseMusicSettings(std::string_view text)
{
    MusicSettings settings;
    std::vector<std::string> lines = textFileLines(text);
    // Blank lines after the last name, as editors leave them, name no set.
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return settings;
    settings.caption = lines.front();

    std::string ignored;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& name = lines[index];
        const std::size_t lineNumber = index + 1;
        if (settings.nameLines.size() == MusicSettings::maxSets) {
            if (!name.empty())
                ignored += (ignored.empty() ? "\"" : ", \"") + name + "\"";
            continue;
        }
        settings.nameLines.push_back(name);
        if (isUsableSetName(name))
            settings.names.push_back(name);
        else
            settings.problems.push_back({{}, "Reading the music set on line " + std::to_string(lineNumber) + " of",
                                         whyUnusable(name) + "; the line is skipped"});
    }
    if (!ignored.empty())
        settings.problems.push_back({{}, "Reading the music sets of",
                                     "only 11 sets fit; these names are ignored: " + ignored});
    return settings;
}

std::optional<MusicSettings> readMusicSettings(FileSystem& files, const fs::path& file)
{
    // A missing file gives none instead of a problem, so the caller can tell absence from a bad
    // file.
    if (!isThere(files, file))
        return std::nullopt;
    MusicSettings settings =
        readingFile(file, "Reading the music sets", [&] { return parseMusicSettings(files.readFile(file)); });
    for (Problem& problem : settings.problems)
        problem.file = file;
    return settings;
}

bool isNeededFolder(FileSystem& files, const fs::path& gameFolder, std::string_view name)
{
    const fs::path folder = locate(files, gameFolder, name);
    // A name is refused when it equals "Scenario" or "Savedata" in any letter case, or when the
    // needed folder, once located and resolved, lies within the named folder, so a folder holding
    // the store or the saves is refused too.
    return std::ranges::any_of(neededFolderNames, [&](std::string_view needed) {
        return sameNameIgnoringCase(name, needed) || resolvesWithin(locate(files, gameFolder, needed), folder);
    });
}

MusicState musicStateOf(FileSystem& files, const fs::path& gameFolder, const std::vector<std::string>& names)
{
    MusicState state;
    for (const std::string& name : names) {
        // Unusable names are skipped without a problem here; parsing has already reported them.
        if (!isUsableSetName(name))
            continue;
        if (isNeededFolder(files, gameFolder, name)) {
            state.problems.push_back({locate(files, gameFolder, name), "Reading the music set \"" + name + "\" of VK.ini",
                                      "the folder is one the program or the game needs; it is never renamed"});
            continue;
        }
        // Anything but a folder, including no entry at all, counts as a set without a folder of
        // its own.
        if (files.targetKindOf(locate(files, gameFolder, name)) == FolderEntry::Kind::Folder)
            state.available.push_back(name);
        else
            state.withoutFolder.push_back(name);
    }
    // The active set is known only when exactly one name lacks a folder, because that set's folder
    // is the one now named "Music". With names A, B and C and folders B and C, A is active; with
    // only C there, none is.
    if (state.withoutFolder.size() == 1)
        state.active = state.withoutFolder.front();
    return state;
}

MusicSwitch switchMusicSet(FileSystem& files, const fs::path& gameFolder, std::string_view active,
                           std::string_view chosen)
{
    using Ending = MusicSwitch::Ending;
    // Both names are checked before any rename, so a refusal leaves every folder as it was.
    for (const std::string_view name : {active, chosen}) {
        if (!isUsableSetName(name))
            return {Ending::NothingChanged, {{gameFolder, "Changing the music set in", whyUnusable(name)}}};
        if (isNeededFolder(files, gameFolder, name))
            return {Ending::NothingChanged,
                    {{locate(files, gameFolder, name), "Changing the music set",
                      "the folder is one the program or the game needs; it is never renamed"}}};
    }

    const fs::path musicFolder = locate(files, gameFolder, activeFolderName);
    const fs::path activeFolder = locate(files, gameFolder, active);
    try {
        // Renames "Music" to the active set's name; if this throws, no folder has moved yet.
        files.renameFolder(musicFolder, activeFolder);
    } catch (const FileError& error) {
        return {Ending::NothingChanged, {error.problem()}};
    }

    try {
        // "Music" is located again because its folder has just been renamed, so the path is looked
        // up afresh for the chosen folder's new name.
        files.renameFolder(locate(files, gameFolder, chosen), locate(files, gameFolder, activeFolderName));
    } catch (const FileError& error) {
        MusicSwitch failed{Ending::Undone, {error.problem()}};
        try {
            // Gives the active set's folder its name "Music" back.
            files.renameFolder(activeFolder, musicFolder);
        } catch (const FileError& undoError) {
            failed.ending = Ending::LeftWithoutMusic;
            failed.problems.push_back(undoError.problem());
        }
        return failed;
    }
    // The default value means Switched with no problems; the caller fills in the active name.
    return {};
}

std::string unknownActiveSetText(const MusicState& state)
{
    // Called when no active set is known, so withoutFolder holds either several names or none;
    // each case gets its own text.
    if (state.withoutFolder.size() > 1) {
        std::string names;
        for (const std::string& name : state.withoutFolder)
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        return "No music set is known to be active: VK.ini names several sets without a folder of their own (" + names
            + "), so which one the folder \"Music\" holds is unknown. Nothing is renamed until VK.ini is mended.";
    }
    return "No music set is known to be active: VK.ini names no set without a folder of its own, so the folder "
           "\"Music\" cannot be given its set's name back. Nothing was renamed.";
}

std::optional<std::string> musicSetNamed(const std::vector<std::string>& names, std::string_view asked)
{
    // An exact match wins over one differing only in case, so with both "rock" and "Rock" listed,
    // asking for "Rock" gives "Rock".
    if (std::ranges::find(names, asked) != names.end())
        return std::string(asked);
    const auto named =
        std::ranges::find_if(names, [asked](const std::string& name) { return sameNameIgnoringCase(name, asked); });
    return named != names.end() ? std::optional<std::string>(*named) : std::nullopt;
}

MusicSwitch chooseMusicSet(FileSystem& files, const fs::path& gameFolder, const fs::path& settingsFile,
                           std::string_view chosen)
{
    using Ending = MusicSwitch::Ending;
    std::optional<MusicSettings> settings;
    try {
        // A file that exists but cannot be read throws FileError, which becomes a refusal here.
        settings = readMusicSettings(files, settingsFile);
    } catch (const FileError& error) {
        return {Ending::NothingChanged, {error.problem()}};
    }
    if (!settings)
        return {Ending::NothingChanged, {{settingsFile, "Reading the music sets of", "the file is missing"}}};
    const MusicState state = musicStateOf(files, gameFolder, settings->names);
    if (!state.active)
        return {Ending::NothingChanged, {{settingsFile, "Changing the music set", unknownActiveSetText(state)}}};
    // The active set has no folder of its own, so it is never among the available ones; choosing
    // it is refused like any unknown name.
    if (std::ranges::find(state.available, chosen) == state.available.end()) {
        // The lines and names passed over may be why the set is not among them.
        Problems problems{{settingsFile, "Changing the music set",
                           "\"" + std::string(chosen) + "\" is not one of the other music sets VK.ini names"}};
        // The skipped lines and refused names follow the main problem, since they may explain why
        // the chosen set is missing.
        problems.insert(problems.end(), settings->problems.begin(), settings->problems.end());
        problems.insert(problems.end(), state.problems.begin(), state.problems.end());
        return {Ending::NothingChanged, problems};
    }
    MusicSwitch result = switchMusicSet(files, gameFolder, *state.active, chosen);
    // Recorded whatever the ending, so the caller knows which set the renames involved.
    result.active = *state.active;
    return result;
}
