// The career date is read from the four bytes 7860 before the end of a save and nowhere else;
// a shorter save is refused. The texts built from it keep their fixed shape.
#include "FuzzCheck.h"
#include "MemoryFileSystem.h"
#include "core/dated/CareerDate.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    // Small inputs stand for the tail of a save: padding in front makes the date block reachable.
    const std::size_t padding = size > 0 && data[0] % 2 == 0 ? careerDateDistance : 0;
    MemoryFileSystem files;
    const fs::path save = "career.sve";
    std::string bytes(padding, '\0');
    bytes.append(asText(data, size));
    files.contents[save] = bytes;

    CareerDate date;
    try {
        date = ReadCareerDate(files, save);
    } catch (const FileError&) {
        require(bytes.size() < careerDateDistance, "only a save too short for the block is refused");
        return 0;
    }
    require(bytes.size() >= careerDateDistance, "a short save is refused");
    const std::size_t at = bytes.size() - careerDateDistance;
    const auto byte = [&](std::size_t offset) { return unsigned(static_cast<unsigned char>(bytes[at + offset])); };
    require(date.year == (byte(0) | byte(1) << 8), "year from the first two bytes");
    require(date.monthIndex == byte(2) && date.dayIndex == byte(3), "month and day from the next two");

    const std::string text = careerDateText(date);
    require(text == monthName(date.monthIndex) + " " + std::to_string(date.dayIndex + 1) + ",  "
                       + std::to_string(date.year),
            "the date text keeps its blanks");
    require(DateNumber(date) == (long(date.year) - 1900) * 10000 + date.monthIndex * 100 + date.dayIndex,
            "the date number");
    const std::string script = careerScriptName(date);
    require(script.ends_with(date.monthIndex <= 2 ? "W.TXT" : "S.TXT"), "the season script");
    return 0;
}
