#pragma once

#include "core/files/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>

// The date a career stands at, as the game stores it: month and day counted from 0, no range
// check.
struct CareerDate {
    std::uint16_t year = 0;
    std::uint8_t monthIndex = 0;
    std::uint8_t dayIndex = 0;

    bool operator==(const CareerDate&) const = default;
};

// The date block starts this many bytes before the end of a save; a shorter save has none.
inline constexpr std::uint64_t careerDateDistance = 7860;
inline constexpr std::size_t careerDateWidth = 4;

// The four bytes of the date block: year (little-endian), month index, day index. Refuses
// fewer than four bytes with FormatError.
CareerDate parseCareerDate(std::string_view block);
// Reads only the date block of a save. Refuses a save shorter than the block's distance from
// the end, naming the file.
CareerDate ReadCareerDate(FileSystem& files, const std::filesystem::path& save);

// The month's name followed by one blank; empty for an index outside 0 to 11.
std::string monthName(int monthIndex);
// "March  12,  1943": two blanks after the month name and after the comma, the day shown
// plus one.
std::string careerDateText(const CareerDate& date);
// (year - 1900) * 10000 + month index * 100 + day index.
long DateNumber(const CareerDate& date);
// The season script for a career date: "W" for January to March only, upper-case extension.
std::string careerScriptName(const CareerDate& date);
