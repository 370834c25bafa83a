/*
 * Checks how names in the date list become dates, and how a list of them is ordered and chosen
 * from. dateSetNumber accepts only a name that begins with decimal digits whose value fits.
 * leadingNumber turns any name into a value, 0 when it has no leading digits. orderDateSets and
 * chooseDateSet compare names by these values, not by their text.
 */
#include "core/dated/DateSets.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

TEST(DateSets, NamesAreNumbersByTheirLeadingDecimalDigits)
{
    EXPECT_EQ(dateSetNumber("430211"), 430211);
    EXPECT_EQ(dateSetNumber("0430211"), 430211);
    EXPECT_EQ(dateSetNumber("430211 Kursk"), 430211);
    EXPECT_EQ(dateSetNumber("4302.11"), 4302);
    // A leading blank or sign, no digit at all, or more digits than the value can hold each leave
    // a name undated.
    for (const char* name : {"", "Winter", " 430211", "-430211", "+430211", "99999999999999999999"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dateSetNumber(name), std::nullopt);
    }
}

TEST(DateSets, LeadingDigitsGiveTheValueAndNoneCountsAsZero)
{
    EXPECT_EQ(leadingNumber("430211"), 430211);
    EXPECT_EQ(leadingNumber("430211 winter"), 430211);
    EXPECT_EQ(leadingNumber("Winter 430211"), 0);
    EXPECT_EQ(leadingNumber(""), 0);
    // Too many digits saturate at the largest long long rather than giving no value.
    EXPECT_EQ(leadingNumber("99999999999999999999x"), std::numeric_limits<long long>::max());
}

TEST(DateSets, DatedNamesComeFirstInTheOrderOfTheirDatesThenOtherNamesByName)
{
    struct Case {
        Names given;
        Names ordered;
    };
    // Dated names sort by value, so "99000" precedes "430000" and "0430211" sorts as 430211. Equal
    // values are not left in their given order: "431101" comes before "431101-Kursk" although it
    // was given after it. Undated names follow; "about" before "Winter" shows they are not in raw
    // byte order, where 'W' precedes 'a'. The 24-digit name counts as undated.
    const std::vector<Case> cases{
        {{"431101", "430000", "440500", "430211"}, {"430000", "430211", "431101", "440500"}},
        {{"1000000", "430000", "99000", "0430211"}, {"99000", "430000", "0430211", "1000000"}},
        {{"Winter", "430211", "about", "43x"}, {"43x", "430211", "about", "Winter"}},
        {{"440500", "431101-Kursk", "431101", "430000"}, {"430000", "431101", "431101-Kursk", "440500"}},
        {{"123456789012345678901234", "430000"}, {"430000", "123456789012345678901234"}},
        {{}, {}},
    };
    for (Case c : cases) {
        orderDateSets(c.given);
        EXPECT_EQ(c.given, c.ordered);
    }
}

TEST(DateSets, TheLastSetStrictlyBelowTheDateIsChosen)
{
    struct Case {
        Names sets;
        long long date;
        int chosen;
    };
    const Names demo{"430000", "430211", "431101", "440500"};
    // The chosen set has the greatest value below the date, not merely the last position below it.
    // With "430000", "420500b" and "Old" at 430211 the first is chosen, although the second is
    // also below.
    const std::vector<Case> cases{
        {{"430000", "430211"}, 430211, 0},       // the equal set does not count
        {{"430211", "431001"}, 430000, 0},       // none below: the first
        {demo, 430211, 0},
        {demo, 430212, 1},
        {demo, 431004, 1},
        {demo, 440520, 3},
        {demo, 999999, 3},
        {{"430000", "Winter"}, 430211, 0},       // a dated set below wins over any other name
        {{"430000", "420500b", "Old"}, 430211, 0},
        {{"Winter", "430211"}, 430100, 0},       // none dated below: no digits count as 0
        {{"431101", "420500b", "Old"}, 430211, 1}, // a name that starts with a date counts by it
        {{"430000", "440400-Normandy"}, 440505, 1},
        {{"99000", "430000", "1000000"}, 500000, 1}, // names of unequal length
        {{"99000", "430000", "1000000"}, 1000001, 2},
        {{"430000old", "431101new"}, 431200, 1}, // leading digits only
        {{}, 430211, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.sets) + " at " + std::to_string(c.date));
        EXPECT_EQ(chooseDateSet(c.sets, c.date), c.chosen);
    }
}
