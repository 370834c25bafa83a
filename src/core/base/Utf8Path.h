#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Names are carried through the program as UTF-8 text; on Linux a name from the disk that is not
// valid UTF-8 is carried as its bytes, unchanged.
std::string utf8Name(const std::filesystem::path& path);
std::filesystem::path pathFromUtf8(std::string_view text);
// The name of `path` relative to `folder`, "/" separated, where the text of `path` goes on from
// the folder's with a separator, as it does for the paths the program joins; none otherwise.
std::optional<std::string> utf8NameBelow(const std::filesystem::path& path, const std::filesystem::path& folder);
// The text of `folder / pathFromUtf8(name)` for a name from a listing, without building that path:
// a listing names thousands of entries.
std::filesystem::path::string_type entryText(const std::filesystem::path& folder, std::string_view name);
// The text of `path` before its name: the same for every path of one folder, found without taking
// the path apart.
std::basic_string_view<std::filesystem::path::value_type> folderTextOf(const std::filesystem::path& path);
