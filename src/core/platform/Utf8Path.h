#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names are carried through the program as UTF-8 text; on Linux a name from the disk that is not
// valid UTF-8 is carried as its bytes, unchanged.
std::string utf8Name(const std::filesystem::path& path);
std::filesystem::path pathFromUtf8(std::string_view text);
