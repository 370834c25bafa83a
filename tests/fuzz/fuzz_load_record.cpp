// The load record always yields two lines, and a record written from them reads back the same.
#include "FuzzCheck.h"
#include "core/loading/LoadRecord.h"
#include "core/base/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const LoadRecord record = parseLoadRecord(asText(data, size));
    const std::vector<std::string> lines = splitLines(asText(data, size));
    // Parsing must agree with splitLines: the first line is the script, the second the date set,
    // and a missing line gives an empty field.
    require(record.script == (lines.empty() ? "" : lines[0]), "line 1 is the script");
    require(record.dateSet == (lines.size() < 2 ? "" : lines[1]), "line 2 is the date set");

    const std::string written = joinLinesCrLf({record.script, record.dateSet});
    // The round trip is checked only for fields with no line feed and no trailing carriage return,
    // since such a field would split differently when the joined text is read back.
    const bool plain = record.script.find('\n') == std::string::npos && !record.script.ends_with('\r')
        && record.dateSet.find('\n') == std::string::npos && !record.dateSet.ends_with('\r');
    if (plain)
        require(parseLoadRecord(written) == record, "a written record reads back the same");
    return 0;
}
