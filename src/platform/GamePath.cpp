/*
 * Converts between paths and UTF-8 names, compares names ignoring case through Qt, and resolves or
 * checks Windows-style relative paths that use either slash as a separator. locate walks a path
 * component by component, and each step lists a folder only when the exact name is missing.
 */
#include "platform/GamePath.h"

#include <QString>

#include <algorithm>
#include <system_error>

std::string utf8Name(const fs::path& path)
{
    // The UTF-8 bytes are copied unchanged into a plain std::string.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path pathFromUtf8(std::string_view text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // Byte-equal names skip the costlier Qt conversion.
    if (a.size() == b.size() && std::ranges::equal(a, b))
        return true;
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive)
        == 0;
}

std::string upperCased(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper().toStdString();
}

namespace {

fs::path resolveChild(const fs::path& folder, std::string_view name)
{
    fs::path exact = folder / pathFromUtf8(name);
    std::error_code error;
    // symlink_status counts a link whose target is gone as existing, so an exact name is not
    // replaced by another entry.
    if (fs::exists(fs::symlink_status(exact, error)))
        return exact;
    // An unreadable folder ends the loop at once; otherwise the first match in directory order is
    // taken.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (sameNameIgnoringCase(utf8Name(entry.path().filename()), name))
            return entry.path();
    }
    return exact;
}

} // namespace

fs::path locate(const fs::path& base, std::string_view relative)
{
    fs::path result = base;
    std::size_t start = 0;
    // The test uses "<=" so the text after the last separator is still read: "a\b" (size 3) gives
    // "a" at 0..1 and "b" at 2..3, then start becomes 4 and the loop stops. An empty relative
    // returns the base.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find_first_of("\\/", start), relative.size());
        const std::string_view part = relative.substr(start, end - start);
        if (!part.empty() && part != ".")
            result = resolveChild(result, part);
        // Consecutive separators give empty components, which are skipped.
        start = end + 1;
    }
    return result;
}

bool staysInside(std::string_view relative)
{
    // Any colon is refused, which covers drives such as "C:x".
    if (relative.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find_first_of("\\/", start), relative.size());
        // Only a whole ".." component is refused; "..a" or "a.." passes.
        if (relative.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of("\\/:") == std::string_view::npos;
}
