/*
 * Reads and formats the date a career save stores. ReadCareerDate checks the save's size, reads
 * the four-byte block that lies careerDateDistance bytes before the end and hands it to
 * parseCareerDate. The other functions turn the resulting CareerDate into text, a number that
 * orders dates, and the name of a season script.
 */
#include "core/dated/CareerDate.h"

#include "core/base/Problem.h"

#include <array>

namespace fs = std::filesystem;

CareerDate parseCareerDate(std::string_view block)
{
    if (block.size() < careerDateWidth)
        throw FormatError("the date block is cut short");
    const auto byte = [&](std::size_t at) { return std::uint8_t(block[at]); };
    // Little-endian year: bytes 0x97 and 0x07 give 0x97 | 0x0700 = 1943; bytes 2 and 3 are taken
    // as they are, with no range check.
    return {std::uint16_t(byte(0) | byte(1) << 8), byte(2), byte(3)};
}

CareerDate ReadCareerDate(FileSystem& files, const fs::path& save)
{
    const std::uint64_t length = files.fileSize(save);
    // The size is checked first so that the offset length - careerDateDistance cannot wrap below
    // zero.
    if (length < careerDateDistance)
        throw FileError(Problem{save, "Reading the career date",
                                "the save holds " + std::to_string(length) + " bytes; a career save holds at least "
                                    + std::to_string(careerDateDistance)});
    return readingFile(save, "Reading the career date", [&] {
        return parseCareerDate(files.readAt(save, length - careerDateDistance, careerDateWidth));
    });
}

std::string monthName(int monthIndex)
{
    static const std::array<const char*, 12> names{"January ", "February ", "March ",     "April ",
                                                   "May ",     "June ",     "July ",      "August ",
                                                   "September ", "October ", "November ", "December "};
    // A month index out of range gives empty text rather than reading past the table.
    if (monthIndex < 0 || monthIndex >= int(names.size()))
        return {};
    return names[std::size_t(monthIndex)];
}

std::string careerDateText(const CareerDate& date)
{
    // Each number carries a blank where its sign would stand.
    return monthName(date.monthIndex) + " " + std::to_string(date.dayIndex + 1) + ", " + " "
        + std::to_string(date.year);
}

long DateNumber(const CareerDate& date)
{
    // 12 March 1943 (month index 2, day index 11) gives 43 * 10000 + 200 + 11 = 430211, the form
    // date-set names start with.
    return (long(date.year) - 1900) * 10000 + long(date.monthIndex) * 100 + long(date.dayIndex);
}

std::string careerScriptName(const CareerDate& date)
{
    // Month indexes 0 to 2 give "W": 1943 with month index 5 gives "43S.TXT".
    return std::to_string(int(date.year) - 1900) + (date.monthIndex <= 2 ? "W" : "S") + ".TXT";
}
