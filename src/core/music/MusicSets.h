#pragma once

#include "core/files/FileSystem.h"
#include "core/base/Problem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's settings file "VK.ini": line 1 the window caption, each further line the name of
// a music set, a folder directly in the game folder.
struct MusicSettings {
    static constexpr std::size_t maxSets = 11;

    // None when the file holds no line at all.
    std::optional<std::string> caption;
    // Lines 2 to 12 as written, usable or not.
    std::vector<std::string> nameLines;
    // The usable names among them, in file order.
    std::vector<std::string> names;
    // Lines skipped as unusable, and lines past the last one that fits.
    Problems problems;
};

// Whether a name from VK.ini may name a music set's folder: one plain entry of the game folder,
// UTF-8 text (the window shows the active set's name and renames its folder back by that text),
// not "Music" in any letter case, no control characters, and no trailing dot or space (Windows
// drops those and would find another folder, or the game folder itself for "...").
bool isUsableSetName(std::string_view name);

// The settings in the file's text; its problems name no file.
MusicSettings parseMusicSettings(std::string_view text);
// None when there is no such file; a file that cannot be read (a folder or a FIFO of that name,
// say) throws FileError. The problems of its lines name the file.
std::optional<MusicSettings> readMusicSettings(FileSystem& files, const std::filesystem::path& file);

// Whether a set name names a folder that the program or the game needs: the scenario store,
// the career saves, or a folder that holds either once links are resolved. Such a folder must
// never be renamed to "Music".
bool isNeededFolder(FileSystem& files, const std::filesystem::path& gameFolder, std::string_view name);

// Which sets lie in folders of their own, and which one is active (its folder is named "Music").
struct MusicState {
    // The names whose folder exists directly in the game folder, in the order given.
    std::vector<std::string> available;
    // The one name without a folder of its own; none when every name has one, or when several
    // have none and so which one is active is unknown.
    std::optional<std::string> active;
    // The names without a folder of their own, in the order given.
    std::vector<std::string> withoutFolder;
    // Names skipped because they name a folder the program or the game needs.
    Problems problems;
};

MusicState musicStateOf(FileSystem& files, const std::filesystem::path& gameFolder,
                        const std::vector<std::string>& names);

struct MusicSwitch {
    enum class Ending {
        Switched,
        // The first rename failed or a name was refused: no folder was touched.
        NothingChanged,
        // The second rename failed and the first was undone: "Music" is back as it was.
        Undone,
        // The second rename and its undoing both failed: the active set lies in its own folder
        // and no folder is named "Music".
        LeftWithoutMusic,
    };
    Ending ending = Ending::Switched;
    Problems problems;
    // The set that was active before, when it is known.
    std::string active = {};
};

// Makes `chosen` the active set: the folder "Music" gets the name `active`, then the folder
// `chosen` gets the name "Music". Only folders directly in the game folder are renamed, never
// one that the program or the game needs.
MusicSwitch switchMusicSet(FileSystem& files, const std::filesystem::path& gameFolder, std::string_view active,
                           std::string_view chosen);

// The active set is unknown: say why, or why no set can be switched.
std::string unknownActiveSetText(const MusicState& state);

// The name among `names` that `asked` stands for: the one written exactly so, else the first one
// written so in another letter case; none when no name is.
std::optional<std::string> musicSetNamed(const std::vector<std::string>& names, std::string_view asked);

// Makes `chosen` the active set as a click on it in the music list does, from VK.ini and the
// folders as they are now. Refuses, with nothing renamed, when VK.ini cannot be read, when which
// set is active is unknown, or when `chosen` is not one of the other sets.
MusicSwitch chooseMusicSet(FileSystem& files, const std::filesystem::path& gameFolder,
                           const std::filesystem::path& settingsFile,
                           std::string_view chosen);
