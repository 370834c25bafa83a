/*
 * Splits an archive entry's name into the path parts it takes below the unpack folder. Names that
 * would lead outside it, or that Windows would store under another meaning, are refused. Each
 * refusal is a FormatError whose text says why.
 */
#include "core/archive/ArchiveName.h"

#include "core/base/GamePath.h"
#include "core/base/Problem.h"

#include <algorithm>
#include <array>

namespace {

[[noreturn]] void refuse(const std::string& why)
{
    throw FormatError(why);
}

// Windows opens a device for these names with any ending ("nul.txt"), and Wine does too.
bool isDeviceName(std::string_view part)
{
    static constexpr std::array<std::string_view, 22> devices{"con", "prn", "aux", "nul", "com1", "com2", "com3",
        "com4", "com5", "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7",
        "lpt8", "lpt9"};
    // The stem ends at the first dot and is folded, so "NUL.txt" and "com1.tar.gz" both match.
    const std::string stem = foldedName(part.substr(0, part.find('.')));
    return std::ranges::find(devices, stem) != devices.end();
}

void judgePart(std::string_view part)
{
    if (part == "..")
        refuse("it leads out of the folder it is unpacked into (\"..\")");
    if (isProgramsOwnName(part))
        refuse("it takes a name of the program's own files (.velk-...)");
    if (part.find_first_of(":*?\"<>|") != std::string_view::npos)
        refuse("it holds a character that Windows does not allow in a name (: * ? \" < > |)");
    // part is never empty here, because judgedEntryPath skips empty parts before calling.
    if (part.back() == '.' || part.back() == ' ')
        refuse("it ends in a dot or a space, which Windows drops, so that it would name another file");
    if (isDeviceName(part))
        refuse("it is a device name on Windows (CON, NUL, COM1, ...)");
}

} // namespace

std::vector<std::string> judgedEntryPath(std::string_view name)
{
    if (name.empty())
        refuse("it has no name");
    if (hasControlCharacters(name))
        refuse("its name holds a control character");
    if (!isValidUtf8(name))
        refuse("its name is not valid in its encoding");
    if (name.front() == '/' || name.front() == '\\')
        refuse("it is an absolute path");
    // Catches "C:foo" as well as "C:\foo". A colon later in a part is refused by judgePart.
    if (name.size() >= 2 && name[1] == ':')
        refuse("it names a drive");
    std::vector<std::string> parts;
    for (std::string_view part : pathComponents(name)) {
        // Skipping empty and "." parts makes "./" return no parts at all; the reader takes that as
        // the archive's top.
        if (part.empty() || part == ".")
            continue;
        judgePart(part);
        parts.emplace_back(part);
    }
    return parts;
}
