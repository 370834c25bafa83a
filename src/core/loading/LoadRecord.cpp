#include "core/loading/LoadRecord.h"

#include "core/base/GamePath.h"
#include "core/files/Locate.h"
#include "core/base/Problem.h"
#include "core/base/TextLines.h"

namespace fs = std::filesystem;

fs::path loadRecordPath(FileSystem& files, const fs::path& store)
{
    return locate(files, store, "Autoscripts\\Loaded.txt");
}

LoadRecord parseLoadRecord(std::string_view text)
{
    std::vector<std::string> lines = splitLines(text, 2);
    lines.resize(std::max<std::size_t>(lines.size(), 2));
    return {lines[0], lines[1]};
}

LoadRecord readLoadRecord(FileSystem& files, const fs::path& record)
{
    return parseLoadRecord(files.readFile(record));
}

void writeLoadRecord(FileSystem& files, const fs::path& record, const LoadRecord& contents)
{
    // A line break inside a name would split the two-line record.
    for (const std::string& line : {contents.script, contents.dateSet}) {
        if (hasControlCharacters(line))
            throw FileError(Problem{record, "Writing the load record",
                                    "\"" + line + "\" holds a control character, which the record cannot hold"});
    }
    const std::string bytes = joinLinesCrLf({contents.script, contents.dateSet});
    // A record that says so already is left as it is: that is no change, and no full disk can
    // refuse it.
    if (files.kindOf(record) == FolderEntry::Kind::File) {
        try {
            if (files.readFile(record) == bytes)
                return;
        } catch (const FileError&) {
        }
    }
    files.writeFile(record, bytes);
}
