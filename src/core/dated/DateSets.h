#pragma once

#include "core/dated/CareerDate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Date sets are the subfolders of the store's "DateRelated" folder, named by DateNumber.

// The number a date-set name stands for: its leading decimal digits ("430211" of
// "430211 Kursk", as a career load counts it), when there are some and they fit.
std::optional<long long> dateSetNumber(std::string_view name);
// The value of the name's leading decimal digits: 0 when there are none, the largest value when
// they do not fit.
long long leadingNumber(std::string_view name);

// The day a date-set number stands for, as a career save stores it; none when the number names no
// day of the calendar (a month index above 11, a 31st of April).
std::optional<CareerDate> dateOfDateSet(long long number);

// The year digits of a date-set number (43 for 430211).
long long dateSetYear(long long number);
// The season script for a date set: "W" for January to March and for November and December,
// lower-case extension.
std::string dateSetScriptName(long long number);

// Dated names first ("430211", "431101-Kursk"), in the numeric order of the digits they start with
// (by name where those are equal), so that the last one below a date is the latest earlier set;
// the others after them by name.
void orderDateSets(std::vector<std::string>& names);
// The date set for a career date: the dated set (a name that starts with its date, "440400" or
// "440400-Normandy") whose leading number is the greatest strictly below `dateNumber`, the last
// in list order of equals. Only when no dated set lies below: the last entry, in list order, whose
// leading number is below (a name without leading digits counts as 0), else entry 0. -1 for an
// empty list.
int chooseDateSet(const std::vector<std::string>& names, long long dateNumber);
