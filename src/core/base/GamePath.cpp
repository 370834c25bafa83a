/*
 * Name helpers for comparing as Windows does: folding and upper-casing take a byte path when the
 * text is ASCII or not valid UTF-8 and go through QString otherwise, and the path helpers split
 * and test relative paths from outside data.
 */
#include "core/base/GamePath.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string asciiMapped(std::string_view text, char (*map)(char))
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    // Stateless decoding flags any invalid or cut-short sequence within this one call; only the
    // error flag is used, not the decoded text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

std::string foldedName(std::string_view name)
{
    // Plain ASCII names, nearly all of them, need no conversion: a load folds each name it copies.
    if (isAscii(name) || !isValidUtf8(name))
        return asciiMapped(name, asciiLower);
    return fromUtf8(name).toCaseFolded().toStdString();
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool isProgramsOwnName(std::string_view name)
{
    // Folded as names are found, so that no letter that folds to one of these (the Kelvin sign
    // to "k") slips by.
    return foldedName(name).starts_with(".velk-");
}

bool takenBefore(bool folder, std::string_view name, bool otherFolder, std::string_view otherName)
{
    // Folders come first, then byte order: takenBefore(true, "b", false, "a") is true, and
    // takenBefore(false, "A", false, "a") is true since 'A' sorts before 'a'.
    return folder != otherFolder ? folder : name < otherName;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // The byte comparison first spares the folding for identical names.
    return a == b || foldedName(a) == foldedName(b);
}

std::string upperCased(std::string_view text)
{
    if (isAscii(text) || !isValidUtf8(text))
        return asciiMapped(text, asciiUpper);
    return fromUtf8(text).toUpper().toStdString();
}

std::vector<std::string_view> pathComponents(std::string_view relative)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= makes an empty text or a trailing separator yield an empty last part: "a\b/" gives
    // "a", "b", "".
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find_first_of("\\/", start), relative.size());
        parts.push_back(relative.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool staysInside(std::string_view relative)
{
    // A colon anywhere is refused, not only a drive prefix; "a/../b" is refused for its ".." part,
    // while "a/..b" passes.
    return relative.find(':') == std::string_view::npos && std::ranges::none_of(pathComponents(relative), [](std::string_view part) {
               return part == "..";
           });
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of("\\/:") == std::string_view::npos;
}

bool hasControlCharacters(std::string_view text)
{
    // Tab, CR and LF count, being below 0x20; bytes of 0x80 and above never do.
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

std::optional<fs::path> absoluteFolder(const fs::path& named, std::error_code& error)
{
    // An empty name means the working directory; both calls report failure through `error` instead
    // of throwing.
    fs::path folder = named.empty() ? fs::current_path(error) : fs::absolute(named, error);
    if (error)
        return std::nullopt;
    return folder;
}
