/*
 * Reads date numbers from the leading digits of date-set names, orders those names and picks the
 * set that belongs to a career date. Every function works on the digits leadingDigits finds, so
 * "431101-Kursk" and "431101" count as the same number. orderDateSets gives the list order that
 * the date list shows. chooseDateSet searches any list, in whatever order it is given, and returns
 * an index into it.
 */
#include "core/dated/DateSets.h"

#include "core/files/FileList.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits a name starts with: "431101" of "431101-Kursk".
std::string_view leadingDigits(std::string_view name)
{
    // find_if_not stops at the first character that is not a digit; its distance from the start is
    // the number of digits ("431101-Kursk" gives 6).
    return name.substr(0, std::size_t(std::ranges::find_if_not(name, isDigit) - name.begin()));
}

// A name that starts with its date.
bool isDated(std::string_view name)
{
    return !leadingDigits(name).empty();
}

// Digit strings compare as numbers of any length: fewer significant digits is smaller.
bool numericallyBefore(std::string_view a, std::string_view b)
{
    const auto significant = [](std::string_view digits) {
        // Leading zeros are dropped, and all zeros leave an empty text, so "000" and "0" are equal
        // and both come before "1".
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    };
    const std::string_view x = significant(a);
    const std::string_view y = significant(b);
    // The shorter significant text is the smaller number: "99" comes before "0450", because "450"
    // has three digits.
    if (x.size() != y.size())
        return x.size() < y.size();
    // At equal length, comparing the characters gives numeric order.
    return x < y;
}

} // namespace

std::optional<long long> dateSetNumber(std::string_view name)
{
    const std::string_view digits = leadingDigits(name);
    long long value = 0;
    // from_chars fails when the digits overflow long long, for example twenty digits, so such a
    // name stands for no number.
    if (digits.empty() || std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

long long leadingNumber(std::string_view name)
{
    const std::string_view leading = leadingDigits(name);
    if (leading.empty())
        return 0;
    long long value = 0;
    const auto [end, error] = std::from_chars(leading.data(), leading.data() + leading.size(), value);
    // Too many digits count as the largest value, which never lies below a date, so such a set is
    // never chosen as a dated set.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<long long>::max();
    return value;
}

std::optional<CareerDate> dateOfDateSet(long long number)
{
    // 430211 gives 1943, month index 2 and day index 11; QDate needs them counted from 1, so it
    // checks 12 March 1943.
    const long long year = 1900 + dateSetYear(number);
    const int month = int(number % 10000 / 100);
    const int day = int(number % 100);
    // The year must fit the uint16_t year of CareerDate.
    if (year > std::numeric_limits<std::uint16_t>::max() || !QDate(int(year), month + 1, day + 1).isValid())
        return std::nullopt;
    return CareerDate{std::uint16_t(year), std::uint8_t(month), std::uint8_t(day)};
}

long long dateSetYear(long long number)
{
    return number / 10000;
}

std::string dateSetScriptName(long long number)
{
    const long long month = number % 10000 / 100;
    // Month indexes 0 to 2 and 10 to 11 give "W": 431101 gives "43W.txt", 430611 gives "43S.txt".
    return std::to_string(dateSetYear(number)) + (month < 3 || month > 9 ? "W" : "S") + ".txt";
}

void orderDateSets(std::vector<std::string>& names)
{
    // The name order from sortNames survives the stable partition and the stable sort, so it
    // settles ties between equal numbers.
    sortNames(names);
    const auto others = std::stable_partition(names.begin(), names.end(), isDated);
    std::stable_sort(names.begin(), others,
                     [](std::string_view a, std::string_view b) { return numericallyBefore(leadingDigits(a), leadingDigits(b)); });
}

int chooseDateSet(const std::vector<std::string>& names, long long dateNumber)
{
    if (names.empty())
        return -1;
    // A name without a date, counted as 0, would otherwise win over every dated set listed before it.
    int dated = -1;
    long long datedValue = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!isDated(names[i]))
            continue;
        const long long value = leadingNumber(names[i]);
        // ">=" lets a later equal value replace an earlier one, so the last of equals in list
        // order wins. For {"430211", "431101-Kursk"} and the date 431115, index 1 is chosen.
        if (value < dateNumber && (dated < 0 || value >= datedValue)) {
            dated = int(i);
            datedValue = value;
        }
    }
    if (dated >= 0)
        return dated;
    // Any dated name below the date would have been taken above, so only undated names (value 0)
    // can match here, and only when dateNumber is above 0; otherwise index 0 is returned.
    int best = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (leadingNumber(names[i]) < dateNumber)
            best = int(i);
    }
    return best;
}
