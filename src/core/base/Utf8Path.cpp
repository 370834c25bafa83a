#include "core/base/Utf8Path.h"

#include <type_traits>

namespace {

// The text itself, where it is the bytes of the name with single "/" between its parts: a load
// names thousands of files, and taking each path apart costs more than the rest of naming it.
// Wide text (Windows) is left to the conversion.
template <typename Char>
std::optional<std::string> nameAsWritten(std::basic_string_view<Char> text)
{
    if constexpr (std::is_same_v<Char, char>) {
        if (!text.starts_with('/') && text.find("//") == std::string_view::npos)
            return std::string(text);
    }
    return std::nullopt;
}

// The text of the folder, a separator where it has none at its end (but for no folder at all), and
// the name, as joining them gives it where the name's bytes are its text. Wide text (Windows) is
// left to the joining.
template <typename Char>
std::optional<std::basic_string<Char>> joinedAsWritten(const std::basic_string<Char>& folder, std::string_view name)
{
    if constexpr (std::is_same_v<Char, char>) {
        std::string text = folder;
        if (!text.empty() && text.back() != '/')
            text += '/';
        return text += name;
    }
    return std::nullopt;
}

} // namespace

std::string utf8Name(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::optional<std::string> utf8NameBelow(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    using Path = std::filesystem::path;
    const Path::string_type& text = path.native();
    const Path::string_type& base = folder.native();
    if (text.size() <= base.size() + 1 || !text.starts_with(base) || text[base.size()] != Path::preferred_separator)
        return std::nullopt;
    const auto rest = std::basic_string_view<Path::value_type>(text).substr(base.size() + 1);
    if (std::optional<std::string> name = nameAsWritten(rest))
        return name;
    const std::u8string name = Path(rest).generic_u8string();
    return std::string(name.begin(), name.end());
}

std::basic_string_view<std::filesystem::path::value_type> folderTextOf(const std::filesystem::path& path)
{
    const std::filesystem::path::string_type& text = path.native();
    return std::basic_string_view<std::filesystem::path::value_type>(text).substr(
        0, text.size() - path.filename().native().size());
}

std::filesystem::path::string_type entryText(const std::filesystem::path& folder, std::string_view name)
{
    if (std::optional<std::filesystem::path::string_type> text = joinedAsWritten(folder.native(), name))
        return std::move(*text);
    return (folder / pathFromUtf8(name)).native();
}
