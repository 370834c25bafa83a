/*
 * Checks the save-date helpers. A CareerDate of year, zero-based month and zero-based day is
 * turned into shown text, a packed number and a season script name; it is also parsed from a
 * four-byte block and read from a career save. The date-list helpers from DateSets are checked
 * against the same months to show where their seasons differ. ReadCareerDate is run through
 * DateBlockOnly, which records every positioned read and fails any whole-file read. That lets the
 * test assert that one four-byte read, at a fixed distance from the end, is all it does.
 */
#include "core/dated/CareerDate.h"
#include "core/dated/DateSets.h"
#include "core/base/Problem.h"
#include "support/GameFolder.h"

#include "DemoFiles.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of expectations for a single date: its text, its packed number and the script a save of
// that date loads.
struct DateCase {
    CareerDate date;
    const char* text;
    long number;
    const char* careerScript;
};

// A file system that only answers the calls a date read may make, and remembers them.
class DateBlockOnly : public RealFileSystem {
public:
    std::string readFile(const fs::path& file) override
    {
        // Throwing makes any whole-save read surface as a FileError, which fails the date read
        // under test.
        throw FileError(Problem{file, "Reading", "a date read must not read the whole save"});
    }
    std::string readAt(const fs::path& file, std::uint64_t offset, std::size_t count) override
    {
        // Recorded before delegating, so the test sees the offset and length even of a read that
        // then fails.
        reads.emplace_back(offset, count);
        return RealFileSystem::readAt(file, offset, count);
    }
    std::vector<std::pair<std::uint64_t, std::size_t>> reads;
};

} // namespace

TEST(CareerDate, TextNumberAndScriptName)
{
    // Text is the month name, a blank, the day plus one, a comma, two blanks and the year: {1943,
    // 2, 11} gives "March " + " 12" + ",  1943". The number is (year - 1900) * 10000 + month * 100
    // + day, so {1943, 255, 255} gives 430000 + 25500 + 255 = 455755. The script is (year - 1900)
    // then W for months 0 to 2 and S from 3 up, so 1900 gives "0W.TXT" and 2003 gives "103S.TXT".
    const std::vector<DateCase> cases{
        {{1943, 2, 11}, "March  12,  1943", 430211, "43W.TXT"},
        {{1943, 0, 0}, "January  1,  1943", 430000, "43W.TXT"},
        {{1943, 3, 0}, "April  1,  1943", 430300, "43S.TXT"},
        {{1943, 10, 4}, "November  5,  1943", 431004, "43S.TXT"},
        {{1943, 11, 30}, "December  31,  1943", 431130, "43S.TXT"},
        {{1944, 5, 20}, "June  21,  1944", 440520, "44S.TXT"},
        {{1943, 12, 5}, " 6,  1943", 431205, "43S.TXT"},
        {{1943, 255, 255}, " 256,  1943", 455755, "43S.TXT"},
        {{1900, 1, 0}, "February  1,  1900", 100, "0W.TXT"},
        {{2003, 8, 9}, "September  10,  2003", 1030809, "103S.TXT"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(careerDateText(c.date), c.text);
        EXPECT_EQ(DateNumber(c.date), c.number);
        EXPECT_EQ(careerScriptName(c.date), c.careerScript);
    }
}

TEST(CareerDate, MonthNamesEndInOneBlankAndUnknownMonthsAreEmpty)
{
    EXPECT_EQ(monthName(0), "January ");
    EXPECT_EQ(monthName(8), "September ");
    EXPECT_EQ(monthName(11), "December ");
    EXPECT_EQ(monthName(12), "");
    EXPECT_EQ(monthName(-1), "");
}

TEST(CareerDate, TheDateListBuildsItsOwnSeasonNames)
{
    const std::vector<std::pair<long long, const char*>> cases{
        {430211, "43W.txt"}, {430000, "43W.txt"}, {430300, "43S.txt"}, {430500, "43S.txt"},
        {430900, "43S.txt"}, {431000, "43W.txt"}, {431101, "43W.txt"}, {440500, "44S.txt"},
        {1031131, "103W.txt"}, {99, "0W.txt"},
    };
    for (const auto& [number, script] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(dateSetScriptName(number), script);
    }
    // The same month loads another season script from a save than from the date list.
    EXPECT_EQ(careerScriptName({1943, 10, 4}), "43S.TXT");
    EXPECT_EQ(dateSetScriptName(431004), "43W.txt");
    EXPECT_EQ(dateSetYear(430211), 43);
}

TEST(CareerDate, ParsesTheBlockLittleEndian)
{
    // The first two bytes are the year, low byte first, then one byte each for month and day;
    // three bytes are too few and raise FormatError.
    EXPECT_EQ(parseCareerDate(std::string("\x34\x12\x0b\x1e", 4)), (CareerDate{0x1234, 11, 30}));
    EXPECT_EQ(parseCareerDate(std::string("\xff\xff\xff\xff", 4)), (CareerDate{65535, 255, 255}));
    EXPECT_THROW(parseCareerDate(std::string("\x97\x07\x02", 3)), FormatError);
}

TEST(CareerDate, ReadsOnlyTheFourBytesOfTheDateBlock)
{
    GameFolder folder;
    // The date block starts 7860 bytes before the end, so a 9000-byte save is read at offset 1140
    // and the smallest accepted save at offset 0.
    for (const std::size_t size : {std::size_t(7860), std::size_t(9000), std::size_t(123457)}) {
        SCOPED_TRACE(size);
        folder.write("career.sve", makeCareerSave(1943, 2, 11, size));
        DateBlockOnly files;

        EXPECT_EQ(ReadCareerDate(files, folder / "career.sve"), (CareerDate{1943, 2, 11}));
        ASSERT_EQ(files.reads.size(), 1u);
        EXPECT_EQ(files.reads[0].first, size - 7860);
        EXPECT_EQ(files.reads[0].second, 4u);
    }
}

TEST(CareerDate, RefusesSavesTooShortForTheBlockAndMissingSaves)
{
    GameFolder folder;
    // One byte short of the 7860 that a date block needs.
    folder.write("short.sve", std::string(7859, '\x07'));
    folder.write("empty.sve", "");
    RealFileSystem files;

    const std::vector<std::pair<const char*, const char*>> cases{
        {"short.sve", "the save holds 7859 bytes; a career save holds at least 7860"},
        {"empty.sve", "the save holds 0 bytes; a career save holds at least 7860"},
        {"missing.sve", "does not exist"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        try {
            ReadCareerDate(files, folder / name);
            ADD_FAILURE() << "read a date from " << name;
        } catch (const FileError& error) {
            EXPECT_EQ(error.problem().file, folder / name);
            EXPECT_NE(error.problem().reason.find(reason), std::string::npos) << error.problem().reason;
        }
    }
}
