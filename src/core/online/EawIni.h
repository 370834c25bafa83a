#pragma once

#include "core/files/FileSystem.h"
#include "core/base/Problem.h"

#include <optional>
#include <string>
#include <vector>

// The two switches of eaw.ini that decide how a hosted online game starts; a switch not given
// keeps its line.
struct OnlineSwitches {
    std::optional<bool> startOnGround;
    std::optional<bool> noAi;
};

// Which of the two keys the file holds.
struct SwitchKeys {
    bool startOnGround = false;
    bool noAi = false;
};

// How the text of eaw.ini is stored: plain bytes, or Unicode marked by a byte-order mark, which
// a rewrite keeps.
enum class TextEncoding { Bytes, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct EawIni {
    TextEncoding encoding = TextEncoding::Bytes;
    // The lines without their line ends: the file's bytes, or UTF-8 for a Unicode file.
    std::vector<std::string> lines;
};

// Splits the file's bytes into lines, recognising a byte-order mark. Throws FormatError for UTF-16
// that cannot be decoded.
EawIni parseEawIni(std::string_view bytes);
// Reads and parses eaw.ini; a problem names the file.
EawIni readEawIni(FileSystem& files, const std::filesystem::path& file);

// The text after `key` on the first line that starts with it (in any case), as the game reads it;
// none when no line does.
std::optional<std::string> keyValue(const std::vector<std::string>& lines, std::string_view key);

// The switches as the file sets them: "1" on, "0" off; a switch whose key is missing or holds
// anything else is none.
OnlineSwitches switchesOf(const std::vector<std::string>& lines);

// Replaces every line that starts with "StartOnGround=" and then every line that starts with
// "NoAI=" (keys in any case, at the very start of the line) whole by the key and the switch's
// value. A key that is missing is not added; every other line stays as it is.
SwitchKeys applyOnlineSwitches(std::vector<std::string>& lines, const OnlineSwitches& switches);

// The file's bytes: each line ended by CR LF, in the encoding it was read in.
std::string eawIniBytes(const EawIni& ini);
// Rewrites eaw.ini whole; a failed write leaves the old file whole.
void writeEawIni(FileSystem& files, const std::filesystem::path& file, const EawIni& ini);

// What a save of the switches found in the file.
struct SwitchSave {
    SwitchKeys found = {};
    // The given switches whose key the file does not hold, so that nothing was switched for them:
    // told beside a save, which they do not undo.
    Problems unswitched;
};

// Saves eaw.ini with the switches applied; throws FileError, with the file left as it was, when it
// cannot be written.
SwitchSave saveOnlineSwitches(FileSystem& files, const std::filesystem::path& file, EawIni& ini,
                              const OnlineSwitches& switches);
