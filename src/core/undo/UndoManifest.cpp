/*
 * Names the undo area's folders and files inside a game folder, builds the text of each manifest
 * line, and reads a manifest back into a Manifest. Reading goes line by line. It checks each
 * line's seal against the chain from the last line that held, takes the first sealed line as the
 * header, and fills fields from the line kinds it knows. It then refuses any record that names
 * something no change records. Writing goes through ManifestLines, whose last seal carries the
 * chain from one line to the next, while the line builders give only the text. Names are escaped
 * as %XX on the way out and decoded on the way in, except the area names in "kept" and "identity"
 * lines, which are stored as written.
 */
#include "core/undo/UndoManifest.h"

#include "core/base/GamePath.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view areaName = ".velk-undo";
constexpr std::string_view previousAreaName = ".velk-undo-previous";
constexpr std::string_view newAreaName = ".velk-undo-new";
constexpr std::string_view droppedPrefix = ".velk-undo-dropped-";
constexpr std::string_view foreignPrefix = ".velk-undo-foreign-";
constexpr std::string_view manifestHeader = "velk-undo 3";

// Reverses escaped: each %XX becomes its byte, as QByteArray::fromPercentEncoding decodes it.
std::string unescaped(std::string_view text)
{
    return QByteArray::fromPercentEncoding(QByteArray(text.data(), qsizetype(text.size()))).toStdString();
}

// Splits at single spaces and drops empty pieces, so "a  b " gives {"a", "b"}; a missing space is
// clamped to the line's end so the last word is still taken.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A 64-bit random number in base 36, so at most 13 digits and lowercase letters.
QString randomName()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

// Whether a name from a manifest is one a change of the program records: below the game folder,
// none of the program's own names, nothing of the career saves.
bool isRecordableName(std::string_view name)
{
    // Every component is tested, so one of the program's own names anywhere in the path, not only
    // at its end, makes the whole name unrecordable.
    const std::vector<std::string_view> parts = pathComponents(name);
    return !name.empty() && staysInside(name) && !sameNameIgnoringCase(parts.front(), "Savedata")
        && std::ranges::none_of(parts, [](std::string_view part) { return part.empty() || isProgramsOwnName(part); });
}

// Whether a rename from a manifest is one a music switch makes: of a folder directly in the game
// folder, never the scenario store or the saves.
bool isRecordableRename(std::string_view from, std::string_view to)
{
    // Both ends must pass, so a rename either into or out of the scenario store is refused.
    return std::ranges::all_of(std::array{from, to}, [](std::string_view name) {
        return isRecordableName(name) && isPlainName(name) && !sameNameIgnoringCase(name, "Scenario");
    });
}

// Declared to return a Manifest only so that callers can write "return foreign(...)"; it always
// throws.
Manifest foreign(const fs::path& area, const std::string& why)
{
    throw FileError(Problem{manifestOf(area), "Reading the undo record", why});
}

// Takes only a whole decimal number with nothing around it: "12" gives 12, while "12x", "-1", ""
// and values past 64 bits give none.
std::optional<std::uint64_t> numberIn(const std::string& text)
{
    std::uint64_t number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::optional<FileIdentity> identityIn(const std::vector<std::string>& parts)
{
    // The parts are "identity", the kept name, index, size and change time; the caller has checked
    // there are five.
    const auto index = numberIn(parts[2]);
    const auto size = numberIn(parts[3]);
    const auto changed = numberIn(parts[4]);
    if (!index || !size || !changed)
        return std::nullopt;
    // The disk number is 0 because keptIdentityLine leaves it out; the change time is cast back to
    // signed, undoing the cast made when it was written.
    return FileIdentity{0, *index, *size, std::int64_t(*changed)};
}

} // namespace

fs::path areaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(areaName);
}

fs::path previousAreaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(previousAreaName);
}

fs::path newAreaOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(newAreaName);
}

fs::path droppedAreaBeside(const fs::path& area)
{
    return area.parent_path() / (std::string(droppedPrefix) + randomName().toStdString());
}

fs::path foreignAreaBeside(const fs::path& area)
{
    return area.parent_path() / (std::string(foreignPrefix) + randomName().toStdString());
}

bool isSetAsideAreaName(std::string_view name)
{
    return name.starts_with(foreignPrefix);
}

bool isDroppedAreaName(std::string_view name)
{
    return name.starts_with(droppedPrefix);
}

fs::path keptFolder(const fs::path& area)
{
    return area / "kept";
}

fs::path removedFolder(const fs::path& area)
{
    return area / "removed";
}

fs::path manifestOf(const fs::path& area)
{
    return area / "manifest";
}

fs::path runningMarkOf(const fs::path& area)
{
    return area / "running";
}

std::string escaped(std::string_view name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, space, DEL and the separators are written as %XX in uppercase hex: "a b"
        // becomes "a%20b" and "50%" becomes "50%25". Bytes above 0x7f pass unchanged.
        if (byte <= 0x20 || byte == 0x7f || c == '%' || c == '/' || c == '\\' || c == ':') {
            text += '%';
            text += hex[byte >> 4];
            text += hex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text;
}

namespace {

// With no seal, every line is taken as the player's: the player adopts what the program set aside.
Manifest parsedManifest(FileSystem& files, const fs::path& area, const Seal* seal)
{
    Manifest manifest;
    const std::string text = files.readFile(manifestOf(area));
    bool headed = false;
    // The end is clamped to the text's size, so a last line without a line end is still read.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        // A line whose seal does not hold was cut short by a crash or a full disk, or added by
        // someone else: it says nothing, and the chain goes on from the line before it.
        const std::size_t cut = line.rfind(' ');
        // The seal is checked over the previous seal plus this line's text. If a line is taken
        // out, every line after it fails too, because the chain goes on from the line before the
        // gap.
        if (cut == std::string::npos
            || (seal && !seal->holds(manifest.lastSeal + line.substr(0, cut), line.substr(cut + 1)))) {
            // Before a header has been read, a line that fails makes the whole record foreign
            // instead of being passed over.
            if (!headed)
                return foreign(area, "its seal does not hold: this program did not write it");
            continue;
        }
        // Updated before the words are looked at, so unknown lines carry the chain on as well.
        manifest.lastSeal = line.substr(cut + 1);
        const std::vector<std::string> parts = words(line.substr(0, cut));
        if (!headed) {
            // A two-word header is an earlier version's. It is accepted only without a seal, and
            // then folder stays empty and number stays 0.
            if (parts.size() == 2 && parts[0] == "velk-undo") {
                if (seal)
                    return foreign(area, "an earlier version of the program made it, before records named their "
                                         "game folder");
                headed = true;
                continue;
            }
            // The current header has four words: "velk-undo 3 Game 7" gives folder "Game" and
            // number 7.
            const std::optional<std::uint64_t> number = parts.size() == 4 ? numberIn(parts[3]) : std::nullopt;
            if (!number || parts[0] + " " + parts[1] != manifestHeader)
                return foreign(area, "it does not start as an undo record");
            manifest.folder = unescaped(parts[2]);
            manifest.number = *number;
            headed = true;
        } else if (parts.size() == 1 && parts[0] == "undoing") {
            manifest.undoing = true;
        } else if (manifest.ended) {
            // Nothing but its undo follows the end of a record.
            continue;
        } else if (parts.size() == 1 && parts[0] == "end") {
            manifest.ended = true;
        } else if (parts.size() == 5 && parts[0] == "identity") {
            // An identity line with an unreadable number is passed over; a later line for the same
            // kept name replaces an earlier one.
            if (const std::optional<FileIdentity> identity = identityIn(parts))
                manifest.keptIdentity.insert_or_assign(parts[1], *identity);
        } else if (parts.size() >= 2 && parts[0] == "operation") {
            manifest.operation = unescaped(parts[1]);
        } else if (parts.size() == 2 && parts[0] == "added") {
            manifest.added.push_back(unescaped(parts[1]));
        } else if (parts.size() == 3 && parts[0] == "kept") {
            // emplace keeps the first game-folder name given for an area name, yet lastKept
            // follows the latest line.
            manifest.keptAs.emplace(parts[1], unescaped(parts[2]));
            manifest.lastKept = parts[1];
        } else if (parts.size() == 2 && parts[0] == "made") {
            manifest.made.push_back(unescaped(parts[1]));
        } else if (parts.size() == 3 && parts[0] == "renamed") {
            manifest.renamed.emplace_back(unescaped(parts[1]), unescaped(parts[2]));
            // Tested as each line is read, so the first bad rename stops the reading at once.
            if (!isRecordableRename(manifest.renamed.back().first, manifest.renamed.back().second))
                return foreign(area, "it renames a folder that no change of the program renames");
        }
    }
    if (!headed)
        return foreign(area, "it does not start as an undo record");
    // Only game-folder names are tested here; the area names that key keptAs are not.
    const auto recordable = [](const std::string& name) { return isRecordableName(name); };
    const auto keptRecordable = [](const auto& kept) { return isRecordableName(kept.second); };
    if (!std::ranges::all_of(manifest.added, recordable) || !std::ranges::all_of(manifest.made, recordable)
        || !std::ranges::all_of(manifest.keptAs, keptRecordable))
        return foreign(area, "it names a file that no change of the program keeps");
    return manifest;
}

} // namespace

Manifest readManifest(FileSystem& files, const fs::path& area, const Seal& seal)
{
    return parsedManifest(files, area, &seal);
}

Manifest readManifestOnThePlayersWord(FileSystem& files, const fs::path& area)
{
    return parsedManifest(files, area, nullptr);
}

ManifestLines::ManifestLines(Seal seal, std::string lastSeal) : seal_(std::move(seal)), last_(std::move(lastSeal)) {}

std::string ManifestLines::sealed(std::string_view text)
{
    // Each seal covers the seal before it and the text, so it depends on every earlier line.
    last_ = seal_.of(last_ + std::string(text));
    // The line end comes first, so that a line cut short before it never runs into this one.
    return "\n" + std::string(text) + " " + last_;
}

std::string manifestHeaderLine(std::string_view folder, std::uint64_t number)
{
    // Four words, the shape that parsedManifest expects of a current header.
    return std::string(manifestHeader) + " " + escaped(folder) + " " + std::to_string(number);
}

std::string operationLine(std::string_view operation)
{
    return "operation " + escaped(operation);
}

std::string addedLine(std::string_view name)
{
    return "added " + escaped(name);
}

std::string keptUnderLine(std::string_view keptName, std::string_view name)
{
    // The area name goes in as given, since keptName has already escaped it, and the parser reads
    // it back without decoding.
    return "kept " + std::string(keptName) + " " + escaped(name);
}

std::string renamedLine(std::string_view from, std::string_view to)
{
    return "renamed " + escaped(from) + " " + escaped(to);
}

std::string madeLine(std::string_view folder)
{
    return "made " + escaped(folder);
}

std::string keptIdentityLine(std::string_view keptName, const FileIdentity& identity)
{
    // The disk's number is left out: it may change when a disk is plugged in again.
    return "identity " + std::string(keptName) + " " + std::to_string(identity.index) + " "
        + std::to_string(identity.size) + " " + std::to_string(std::uint64_t(identity.changed));
}

std::string endLine()
{
    return "end";
}

std::string undoingLine()
{
    return "undoing";
}
