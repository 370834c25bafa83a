/*
 * Reads the music sets named in VK.ini and swaps the active one by renaming folders in the game
 * folder. The active set lies in the folder "Music", and each other set lies in a folder of its
 * own name. parseMusicSettings takes the first line as a caption and the lines after it as set
 * names. musicStateOf sorts the names into those that have a folder and the one that has none.
 * switchMusicSet renames "Music" back to the active set's name, then renames the chosen set's
 * folder to "Music", and undoes the first step when the second fails.
 */
#include "frame/MusicSets.h"

#include "platform/GamePath.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr std::string_view activeFolderName = "Music";

// Gives the reason a name fails isUsableSetName, checking the empty and "Music" cases first so
// that the message names the exact cause.
std::string whyUnusable(std::string_view name)
{
    if (name.empty())
        return "the name is empty";
    if (sameNameIgnoringCase(name, activeFolderName))
        return "\"Music\" is the folder of the active set, not the name of a set";
    return "\"" + std::string(name) + "\" is not the plain name of a folder in the game folder";
}

} // namespace

// A name is usable only when it is plain, has no control characters, is not "Music" in any letter
// case, and does not end in a dot or a space.
bool isUsableSetName(std::string_view name)
{
    return isPlainName(name) && !hasControlCharacters(name) && !sameNameIgnoringCase(name, activeFolderName)
        && name.back() != '.' && name.back() != ' ';
}

MusicSettings parseMusicSettings(std::string_view text, const fs::path& file)
{
    MusicSettings settings;
    const std::vector<std::string> lines = splitLines(text);
    // Empty text gives no caption, no names and no problems.
    if (lines.empty())
        return settings;
    settings.caption = lines.front();

    std::string ignored;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& name = lines[index];
        const std::size_t lineNumber = index + 1;
        // Once the limit of stored lines is reached, later non-empty lines are gathered into one
        // problem. For example, extra lines A and B give "\"A\", \"B\"".
        if (settings.nameLines.size() == MusicSettings::maxSets) {
            if (!name.empty())
                ignored += (ignored.empty() ? "\"" : ", \"") + name + "\"";
            continue;
        }
        // Every stored line goes into nameLines, usable or not, so that positions match the file;
        // only usable names go into names.
        settings.nameLines.push_back(name);
        if (isUsableSetName(name))
            settings.names.push_back(name);
        else
            settings.problems.push_back({file, "Reading the music set on line " + std::to_string(lineNumber) + " of",
                                         whyUnusable(name) + "; the line is skipped"});
    }
    if (!ignored.empty())
        settings.problems.push_back({file, "Reading the music sets of",
                                     "only 11 sets fit; these names are ignored: " + ignored});
    return settings;
}

std::optional<MusicSettings> readMusicSettings(FileSystem& files, const fs::path& file)
{
    std::error_code error;
    // A missing file, or one that is not a regular file, gives no value instead of an error; a
    // failed read still throws from readFile.
    if (!fs::is_regular_file(file, error))
        return std::nullopt;
    return parseMusicSettings(files.readFile(file), file);
}

MusicState musicStateOf(const fs::path& gameFolder, const std::vector<std::string>& names)
{
    MusicState state;
    // When several names lack a folder, the last of them becomes the active set.
    for (const std::string& name : names) {
        if (!isUsableSetName(name))
            continue;
        std::error_code error;
        if (fs::is_directory(locate(gameFolder, name), error))
            state.available.push_back(name);
        else
            state.active = name;
    }
    return state;
}

MusicSwitch switchMusicSet(FileSystem& files, const fs::path& gameFolder, std::string_view active,
                           std::string_view chosen)
{
    using Outcome = MusicSwitch::Outcome;
    // Both names are checked before anything is renamed, so an unusable name leaves the folders as
    // they were.
    for (const std::string_view name : {active, chosen}) {
        if (!isUsableSetName(name))
            return {Outcome::NothingChanged, {{gameFolder, "Changing the music set in", whyUnusable(name)}}};
    }

    const fs::path musicFolder = locate(gameFolder, activeFolderName);
    const fs::path activeFolder = locate(gameFolder, active);
    try {
        // This first rename frees the name "Music"; if it fails, nothing has moved yet.
        files.renameFolder(musicFolder, activeFolder);
    } catch (const FileError& error) {
        return {Outcome::NothingChanged, {error.problem()}};
    }

    try {
        // If the chosen set cannot take the name "Music", the first rename is undone. If the undo
        // also fails, the outcome is LeftWithoutMusic, carrying both problems.
        files.renameFolder(locate(gameFolder, chosen), locate(gameFolder, activeFolderName));
    } catch (const FileError& error) {
        MusicSwitch failed{Outcome::Undone, {error.problem()}};
        try {
            files.renameFolder(activeFolder, musicFolder);
        } catch (const FileError& undoError) {
            failed.outcome = Outcome::LeftWithoutMusic;
            failed.problems.push_back(undoError.problem());
        }
        return failed;
    }
    return {};
}
