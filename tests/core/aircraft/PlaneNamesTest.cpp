/*
 * Tests the plane-name table parser on tables built byte by byte, on generated long tables and on
 * malformed ones. Each table is placed so that its last byte touches an unreadable page, and a
 * read past the end stops the test. The cases rely on this layout: an 8-byte header whose first
 * word is the end T and whose third word is the count N, then N four-byte entries whose first word
 * is a name's start. T and the starts count from byte 8, and a name runs to the next start, or to
 * T, minus its last byte. The test also checks the two-digit entry text and that file errors name
 * the table file.
 */
#include "core/aircraft/PlaneNames.h"

#include "DemoFiles.h"
#include "core/base/Problem.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Bytes placed right before an inaccessible page: a read past their end stops the test.
class GuardedBytes {
public:
    explicit GuardedBytes(const std::string& bytes)
    {
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        // Room for the bytes rounded up to whole pages, plus one guard page. With 4096-byte pages,
        // 17 bytes take 8192 and 4096 bytes take 12288.
        pages_ = (bytes.size() / page + 2) * page;
        void* mapped = mmap(nullptr, pages_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::runtime_error("no memory for guarded bytes");
        base_ = static_cast<char*>(mapped);
        // The last page becomes unreadable, so any read past the copied bytes stops there.
        mprotect(base_ + pages_ - page, page, PROT_NONE);
        // The copy ends exactly at the guard page, so the first byte beyond the view is
        // unreadable. An empty input gives an empty view right at the guard page.
        char* start = base_ + pages_ - page - bytes.size();
        std::memcpy(start, bytes.data(), bytes.size());
        view_ = std::string_view(start, bytes.size());
    }
    ~GuardedBytes() { munmap(base_, pages_); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    std::string_view view() const { return view_; }

private:
    char* base_ = nullptr;
    std::size_t pages_ = 0;
    std::string_view view_;
};

// A little-endian 16-bit field.
std::string word(unsigned value)
{
    // Low byte first: 0x1234 gives the bytes 0x34, then 0x12.
    return {char(value & 0xff), char((value >> 8) & 0xff)};
}

// An offset-table entry: the start of a name, then two bytes that are never read.
std::string entry(unsigned start, const char* unread = "\0\0")
{
    // Four bytes: the start word, then the two unread bytes, which are zero unless a case puts
    // junk there.
    return word(start) + std::string(unread, 2);
}

// The header: the end T as a word, two unread bytes, the count N as a word and two more unread
// bytes, eight in all.
std::string header(unsigned end, unsigned count, const char* unread = "\0\0")
{
    return word(end) + std::string(unread, 2) + word(count) + std::string(unread, 2);
}

// The guarded copy lives only for the call, and the names come back as strings of their own, so
// nothing points into the unmapped pages afterwards.
std::vector<std::string> parseGuarded(const std::string& bytes)
{
    const GuardedBytes guarded(bytes);
    return parsePlaneNames(guarded.view());
}

struct GoodTable {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
};

struct BadTable {
    const char* what;
    std::string bytes;
    const char* reason;
};

std::vector<std::string> numberedNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("Plane " + std::to_string(i));
    return names;
}

} // namespace

TEST(PlaneNames, ReadsTablesBuiltByteByByte)
{
    using namespace std::string_literals;
    // In the first case the names begin after the 8-byte header and one 4-byte entry, at byte 12,
    // which is start 4. T 9 is byte 17, the file's end, so the extent is "Solo\0", and dropping
    // its last byte leaves "Solo".
    const std::vector<GoodTable> cases{
        {"one name runs from its offset to T", header(9, 1) + entry(4) + "Solo\0"s, {"Solo"}},
        {"equal offsets give an empty name", header(14, 3) + entry(12) + entry(12) + entry(12) + "B\0"s,
         {"", "", "B"}},
        {"an extent of one byte is an empty name", header(12, 2) + entry(8) + entry(9) + "\0Jo\0"s, {"", "Jo"}},
        {"junk in the bytes that are not read",
         header(12, 2, "\xff\x7f") + entry(8, "\xff\xff") + entry(10, "zz") + "AxBy"s, {"A", "B"}},
        {"the last byte of an extent is dropped whatever it is", header(14, 1) + entry(4) + "Harrow9999"s,
         {"Harrow999"}},
        {"names decode from the Windows code page", header(10, 1) + entry(4) + "\x80\xe9\x9f\x8a\x81\0"s,
         {"\u20ac\u00e9\u0178\u0160\u0081"}},
        {"bytes after the end of the names are ignored", header(7, 1) + entry(4) + "Hi\0trailing"s, {"Hi"}},
    };
    for (const GoodTable& table : cases)
        EXPECT_EQ(parseGuarded(table.bytes), table.names) << table.what;
}

TEST(PlaneNames, ReadsLongTablesWhole)
{
    // makePlaneNameTable builds each table, so these check that every name of a longer table reads
    // back in order.
    for (int count : {30, 31, 101}) {
        const std::vector<std::string> names = numberedNames(count);
        EXPECT_EQ(parseGuarded(makePlaneNameTable(names)), names) << count << " names";
    }
}

// The prefix is the index modulo 100 in two digits, so 100 and 112 wrap to "00" and "12".
TEST(PlaneNames, EntryTextCarriesTheLastTwoDigitsOfThePlaneIndex)
{
    EXPECT_EQ(planeEntryText(0, "Kestrel Mk I"), "00: Kestrel Mk I");
    EXPECT_EQ(planeEntryText(7, "Moth C.3"), "07: Moth C.3");
    EXPECT_EQ(planeEntryText(29, "Messen 110"), "29: Messen 110");
    EXPECT_EQ(planeEntryText(99, "x"), "99: x");
    EXPECT_EQ(planeEntryText(100, "x"), "00: x");
    EXPECT_EQ(planeEntryText(112, ""), "12: ");
}

TEST(PlaneNames, RefusesMalformedTablesWithoutReadingPastTheEnd)
{
    using namespace std::string_literals;
    // A well-formed one-name table, 17 bytes long; the second case cuts it to 7, one short of the
    // header.
    const std::string fine = header(9, 1) + entry(4) + "Solo\0"s;
    // T 40 shows as offset 48 in the message because it counts from byte 8. A start past T is
    // reported as running backwards, since T closes the last extent. In the last case the start
    // 20000 is caught by the start 12 after it, not by the file's length.
    const std::vector<BadTable> cases{
        {"empty file", "", "fewer than the 8 of its header"},
        {"shorter than the header", fine.substr(0, 7), "fewer than the 8 of its header"},
        {"no names", header(0, 0), "holds no names"},
        {"N beyond the offset table", header(9, 3) + entry(4) + entry(6) + "x", "offset table of 3 names runs past"},
        {"offset table ends mid-entry", header(9, 1) + "\x04", "offset table of 1 names runs past"},
        {"T beyond the file", header(40, 1) + entry(4) + "Solo\0"s, "end at offset 48, past the end of the file"},
        {"T above 32767", header(0x8000, 1) + entry(4) + "Solo\0"s, "above 32767"},
        {"N above 32767", header(9, 0x8001) + entry(4) + "Solo\0"s, "above 32767"},
        {"an offset above 32767", header(9, 1) + entry(0xff04) + "Solo\0"s, "above 32767"},
        {"offsets running backwards", header(14, 2) + entry(10) + entry(8) + "A\0B\0xx"s, "run backwards"},
        {"last offset beyond T", header(9, 2) + entry(8) + entry(12) + "A\0B\0xx"s, "run backwards"},
        {"an offset far beyond the file before a later one runs backwards",
         header(12, 3) + entry(12) + entry(20000) + entry(12), "run backwards"},
    };
    // A parser that read past a case's end would stop the test at the guard page. One that
    // accepted a case is reported by the case's name.
    for (const BadTable& table : cases) {
        try {
            parseGuarded(table.bytes);
            ADD_FAILURE() << table.what << ": accepted";
        } catch (const FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr(table.reason)) << table.what;
        }
    }
}

// Both the missing file and the table whose T of 400 lies past its end must come back as file
// errors carrying the table's path.
TEST(PlaneNames, ProblemsNameTheTableFile)
{
    GameFolder game;
    FaultyFileSystem files;
    try {
        readPlaneNames(files, game / "pnames.str");
        ADD_FAILURE() << "a missing table was accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.problem().file, game / "pnames.str");
        EXPECT_THAT(error.problem().text(), HasSubstr("does not exist"));
    }

    game.write("pnames.str", header(400, 1) + entry(4) + "Solo");
    try {
        readPlaneNames(files, game / "pnames.str");
        ADD_FAILURE() << "a truncated table was accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.problem().file, game / "pnames.str");
        EXPECT_THAT(error.problem().text(), HasSubstr("past the end of the file"));
    }

    // Once the table is well formed, it reads back through the same file system.
    game.write("pnames.str", makePlaneNameTable({"Kestrel", "Lark"}));
    EXPECT_THAT(readPlaneNames(files, game / "pnames.str"), ElementsAre("Kestrel", "Lark"));
}
