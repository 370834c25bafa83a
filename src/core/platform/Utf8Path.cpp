/*
 * Converts between paths and UTF-8 text by copying bytes through u8string. folderTextOf gives a
 * path's text up to its file name.
 */
#include "core/platform/Utf8Path.h"

std::string utf8Name(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Keeps the trailing separator: "C:\g\a.txt" gives "C:\g\". The view points into the path's own
// storage, so it is valid only while that path lives unchanged.
std::basic_string_view<std::filesystem::path::value_type> folderTextOf(const std::filesystem::path& path)
{
    const std::filesystem::path::string_type& text = path.native();
    return std::basic_string_view<std::filesystem::path::value_type>(text).substr(
        0, text.size() - path.filename().native().size());
}
