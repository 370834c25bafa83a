#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

// Names are carried through the program as UTF-8 text.
std::string utf8Name(const fs::path& path);
fs::path pathFromUtf8(std::string_view text);

bool sameNameIgnoringCase(std::string_view a, std::string_view b);
std::string upperCased(std::string_view text);

// The path below `base` that a Windows-style relative path ("a\b\c.txt") names. Backslashes and
// slashes both separate folders. Each component that exists in another letter case resolves to
// that existing entry, the way Windows and Wine find files; the rest are taken as written.
fs::path locate(const fs::path& base, std::string_view relative);

// Whether a relative path from outside data stays below its base: no ".." and no drive.
bool staysInside(std::string_view relative);

// Whether a text is a plain name of one entry of a folder (no separator, no "..", no drive).
bool isPlainName(std::string_view name);
