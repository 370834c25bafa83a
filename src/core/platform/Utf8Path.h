#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names are carried through the program as UTF-8 text; on Linux a name from the disk that is not
// valid UTF-8 is carried as its bytes, unchanged.
std::string utf8Name(const std::filesystem::path& path);
std::filesystem::path pathFromUtf8(std::string_view text);
// The text of `path` before its name: the same for every path of one folder, found without taking
// the path apart.
std::basic_string_view<std::filesystem::path::value_type> folderTextOf(const std::filesystem::path& path);
