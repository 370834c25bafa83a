#pragma once

#include "core/base/Utf8Path.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

bool isValidUtf8(std::string_view text);

// Case folding as Windows compares names. Valid UTF-8 folds by Unicode's rules; a name that is
// not valid UTF-8 is compared by its bytes, with only its ASCII letters folded, so that two
// different undecodable names never look alike.
std::string foldedName(std::string_view name);
bool sameNameIgnoringCase(std::string_view a, std::string_view b);
std::string upperCased(std::string_view text);
// Whether a name is of the kind the program gives its own entries (".velk-undo", ".velk-lock",
// ...), in any letter case, as names are found: no name from a scenario file may take one of
// their places.
bool isProgramsOwnName(std::string_view name);
// Letter case ignored in ASCII only, whatever the locale: the game's keys and endings are ASCII.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// Of two entries of a folder whose names differ only in letter case (never on Windows), whether
// the first is the one a lookup takes: a folder before anything else, as most names looked up are
// folders, then the first name in byte order; never the order of a listing.
bool takenBefore(bool folder, std::string_view name, bool otherFolder, std::string_view otherName);

// The components of a Windows-style relative path: backslashes and slashes both separate folders.
std::vector<std::string_view> pathComponents(std::string_view relative);

// Whether a relative path from outside data stays below its base: no ".." and no drive.
bool staysInside(std::string_view relative);

// Whether a text is a plain name of one entry of a folder (no separator, no "..", no drive).
bool isPlainName(std::string_view name);

// Whether a text holds a control character (a line break, a tab, ...).
bool hasControlCharacters(std::string_view text);

// The folder a player named, made absolute against the working directory, or the working
// directory itself when none is named; none when it cannot be told (the working directory was
// removed, say), with the reason in `error`.
std::optional<std::filesystem::path> absoluteFolder(const std::filesystem::path& named, std::error_code& error);
