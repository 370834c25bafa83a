/*
 * Reads the plane-name table. It has an 8-byte header holding the end of the names at offset 0 and
 * the number of names at offset 4, then a 4-byte entry per name whose first two bytes give that
 * name's start. All offsets are 16-bit little-endian and relative to offset 8. parsePlaneNames
 * checks every bound before reading and throws FormatError with a readable reason for a malformed
 * table. Each name is converted from Windows-1252 to UTF-8, and planeEntries then numbers the
 * names for display.
 */
#include "core/aircraft/PlaneNames.h"

#include "core/aircraft/Windows1252.h"
#include "core/base/Problem.h"

#include <cstdint>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t headerSize = 8;
constexpr unsigned largestField = 32767;

[[noreturn]] void refuse(const std::string& reason)
{
    throw FormatError(reason);
}

std::string number(std::size_t value)
{
    return std::to_string(value);
}

// The 16-bit field at `at`, which the caller has made sure lies inside `bytes`.
unsigned field(std::string_view bytes, std::size_t at, const std::string& name)
{
    // Little-endian: the bytes 2C 01 give 300.
    const unsigned value = std::uint8_t(bytes[at]) + 256u * std::uint8_t(bytes[at + 1]);
    if (value > largestField)
        refuse(name + " (at offset " + number(at) + ") is " + number(value) + ", above " + number(largestField));
    return value;
}

} // namespace

std::vector<std::string> parsePlaneNames(std::string_view bytes)
{
    if (bytes.size() < headerSize)
        refuse("the file holds " + number(bytes.size()) + " bytes, fewer than the " + number(headerSize) +
               " of its header");
    const unsigned end = field(bytes, 0, "the end of the names");
    const unsigned count = field(bytes, 4, "the number of names");
    if (count == 0)
        refuse("the table holds no names");
    const std::string fileSize = " (the file holds " + number(bytes.size()) + " bytes)";
    // Only the first two bytes of the last offset entry are read.
    if (headerSize + 4 * std::size_t(count - 1) + 2 > bytes.size())
        refuse("the offset table of " + number(count) + " names runs past the end of the file" + fileSize);
    // The end is relative to the header, so it is checked as 8 + end against the file size.
    if (headerSize + end > bytes.size())
        refuse("the names are said to end at offset " + number(headerSize + end) + ", past the end of the file" +
               fileSize);

    std::vector<unsigned> starts;
    starts.reserve(count + 1);
    for (unsigned i = 0; i < count; ++i)
        starts.push_back(field(bytes, headerSize + 4 * std::size_t(i), "the start of name " + number(i + 1)));
    // The end is appended as one more start, so name i always runs from starts[i] to starts[i +
    // 1].
    starts.push_back(end);
    for (unsigned i = 0; i < count; ++i) {
        // Offsets may repeat, which gives an empty name, but must never decrease.
        if (starts[i + 1] < starts[i]) {
            const std::string next = i + 1 < count ? "name " + number(i + 2) + " at " : std::string("the names end at ");
            refuse("name " + number(i + 1) + " starts at " + number(starts[i]) + " but " + next +
                   number(starts[i + 1]) + ": the offsets run backwards");
        }
    }

    // Every extent now lies between offset 8 and the end of the names, inside the file.
    std::vector<std::string> names;
    names.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t extent = starts[i + 1] - starts[i];
        // The last byte of each extent is left out of the name: starts 10 and 16 give a 5-byte
        // name. An extent of 0 gives an empty name instead of wrapping below zero.
        const std::size_t length = extent > 0 ? extent - 1 : 0;
        names.push_back(utf8FromWindows1252(bytes.substr(headerSize + starts[i], length)));
    }
    return names;
}

std::vector<std::string> readPlaneNames(FileSystem& files, const fs::path& table)
{
    return readingFile(table, "Reading the plane-name table", [&] { return parsePlaneNames(files.readFile(table)); });
}

std::string planeEntryText(int planeIndex, std::string_view name)
{
    // Only the last two digits are shown, with a leading zero: index 7 gives "07: name" and index
    // 112 gives "12: name".
    const int lastTwoDigits = planeIndex % 100;
    std::string text{char('0' + lastTwoDigits / 10), char('0' + lastTwoDigits % 10)};
    return text + ": " + std::string(name);
}

std::vector<std::string> planeEntries(const std::vector<std::string>& names)
{
    std::vector<std::string> entries;
    entries.reserve(names.size());
    for (std::size_t index = 0; index < names.size(); ++index)
        entries.push_back(planeEntryText(int(index), names[index]));
    return entries;
}
