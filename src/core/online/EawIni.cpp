/*
 * Reads eaw.ini and rewrites it with the online switches set, keeping its encoding and byte-order
 * mark. parseEawIni detects the mark, refuses input a rewrite would damage, decodes UTF-16 to
 * UTF-8 and splits the text into lines. keyValue and switchesOf read the switches, and
 * applyOnlineSwitches sets them in place. eawIniBytes joins the lines and encodes them back with
 * the mark recorded at parsing, so a save needs the EawIni that parsing produced for that file.
 */
#include "core/online/EawIni.h"

#include "core/base/GamePath.h"

#include "core/base/Problem.h"
#include "core/base/TextLines.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleMark = "\xFF\xFE";
constexpr std::string_view utf16BigMark = "\xFE\xFF";

bool startsWithIgnoringCase(std::string_view line, std::string_view key)
{
    // The comparison ignores ASCII case only, so "noai=" matches the key "NoAI=".
    return line.size() >= key.size() && equalIgnoringAsciiCase(line.substr(0, key.size()), key);
}

// Every matching line is rewritten, not just the first, so every copy of the key carries the new
// value. It reports whether any line matched even when on is none, so callers learn which keys
// exist.
bool rewriteKey(std::vector<std::string>& lines, std::string_view key, std::optional<bool> on)
{
    bool found = false;
    for (std::string& line : lines) {
        if (!startsWithIgnoringCase(line, key))
            continue;
        found = true;
        if (on)
            line = std::string(key) + (*on ? "1" : "0");
    }
    return found;
}

QStringConverter::Encoding utf16Of(TextEncoding encoding)
{
    // Called only for the two UTF-16 encodings; anything else maps to little endian.
    return encoding == TextEncoding::Utf16BigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
}

std::string_view markOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return utf8Mark;
    case TextEncoding::Utf16LittleEndian:
        return utf16LittleMark;
    case TextEncoding::Utf16BigEndian:
        return utf16BigMark;
    default:
        // Plain bytes have no mark, so nothing is written before them.
        return {};
    }
}

// Zero bytes in the text, those after it (which a write cut short leaves) aside: UTF-16 without
// its mark, or a damaged file. Split into lines at its bytes, either would be broken.
bool holdsZeroBytes(std::string_view bytes)
{
    // find_last_not_of returns npos for empty or all-zero text, and npos + 1 wraps to 0, leaving
    // nothing to search. "ab\0\0" is cut to "ab" and passes; "a\0b" fails.
    bytes = bytes.substr(0, bytes.find_last_not_of('\0') + 1);
    return bytes.find('\0') != std::string_view::npos;
}

} // namespace

EawIni parseEawIni(std::string_view bytes)
{
    // Files the rewrite would break: UTF-32 starts like UTF-16 little endian, and UTF-16 without
    // its mark would be split at bytes that are half a character.
    using namespace std::string_view_literals;
    // Must come before the mark loop: the UTF-32 little-endian mark begins with the UTF-16
    // little-endian one and would otherwise be taken for it.
    if (bytes.starts_with("\xFF\xFE\0\0"sv) || bytes.starts_with("\0\0\xFE\xFF"sv))
        throw FormatError("the file is in UTF-32, which the program does not rewrite");
    EawIni ini;
    for (const TextEncoding encoding : {TextEncoding::Utf8WithMark, TextEncoding::Utf16LittleEndian,
                                        TextEncoding::Utf16BigEndian}) {
        if (bytes.starts_with(markOf(encoding))) {
            ini.encoding = encoding;
            bytes.remove_prefix(markOf(encoding).size());
            break;
        }
    }
    // Plain and UTF-8 files keep their bytes as the lines, so an unchanged line is written back
    // exactly.
    if (ini.encoding != TextEncoding::Utf16LittleEndian && ini.encoding != TextEncoding::Utf16BigEndian) {
        if (holdsZeroBytes(bytes))
            throw FormatError("the file holds zero bytes, as UTF-16 without the mark that says so or a damaged file "
                              "does; it is not rewritten");
        ini.lines = textFileLines(bytes);
        return ini;
    }
    // A last half character would be lost, or turned into a replacement character, by writing back.
    if (bytes.size() % 2 != 0)
        throw FormatError("the file is marked as UTF-16 but ends in half a character");
    // Stateless, with the whole text decoded in one call, so nothing is carried over between
    // calls.
    QStringDecoder decoder(utf16Of(ini.encoding), QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // A lone surrogate passes the decoder but could not be written back as it was.
    if (decoder.hasError() || !text.isValidUtf16())
        throw FormatError("the file is marked as UTF-16 but is not valid UTF-16");
    // toStdString gives UTF-8, which eawIniBytes turns back into UTF-16 through fromStdString.
    ini.lines = textFileLines(text.toStdString());
    return ini;
}

EawIni readEawIni(FileSystem& files, const fs::path& file)
{
    return readingFile(file, "Reading", [&] { return parseEawIni(files.readFile(file)); });
}

std::optional<std::string> keyValue(const std::vector<std::string>& lines, std::string_view key)
{
    for (const std::string& line : lines) {
        // The first matching line decides, and the value is the rest of the line as written:
        // "NoAI= 1" gives " 1".
        if (startsWithIgnoringCase(line, key))
            return line.substr(key.size());
    }
    return std::nullopt;
}

OnlineSwitches switchesOf(const std::vector<std::string>& lines)
{
    const auto switchOf = [&](std::string_view key) -> std::optional<bool> {
        const std::optional<std::string> value = keyValue(lines, key);
        // A missing key gives none, which equals neither literal, so the switch becomes none; so
        // does " 1".
        if (value == "1")
            return true;
        if (value == "0")
            return false;
        return std::nullopt;
    };
    return {switchOf("StartOnGround="), switchOf("NoAI=")};
}

SwitchKeys applyOnlineSwitches(std::vector<std::string>& lines, const OnlineSwitches& switches)
{
    SwitchKeys found;
    found.startOnGround = rewriteKey(lines, "StartOnGround=", switches.startOnGround);
    found.noAi = rewriteKey(lines, "NoAI=", switches.noAi);
    return found;
}

std::string eawIniBytes(const EawIni& ini)
{
    const std::string text = joinLinesCrLf(ini.lines);
    std::string bytes(markOf(ini.encoding));
    if (ini.encoding != TextEncoding::Utf16LittleEndian && ini.encoding != TextEncoding::Utf16BigEndian)
        return bytes + text;
    QStringEncoder encoder(utf16Of(ini.encoding), QStringEncoder::Flag::Stateless);
    const QByteArray encoded = encoder(QString::fromStdString(text));
    return bytes + encoded.toStdString();
}

void writeEawIni(FileSystem& files, const fs::path& file, const EawIni& ini)
{
    files.writeFile(file, eawIniBytes(ini));
}

SwitchSave saveOnlineSwitches(FileSystem& files, const fs::path& file, EawIni& ini, const OnlineSwitches& switches)
{
    SwitchSave save;
    // The caller's ini already holds the rewritten lines, even if the write below throws.
    save.found = applyOnlineSwitches(ini.lines, switches);
    // Only a switch that was given and whose key is absent is reported; an absent key with no
    // switch given is not.
    const auto missing = [&](const char* key) {
        save.unswitched.push_back(
            {file, "Setting \"" + std::string(key) + "\" in", "the file has no such line, and none is added"});
    };
    if (switches.startOnGround && !save.found.startOnGround)
        missing("StartOnGround=");
    if (switches.noAi && !save.found.noAi)
        missing("NoAI=");
    // The file is written even when some keys are missing; those switches are told alongside the
    // save.
    writeEawIni(files, file, ini);
    return save;
}
