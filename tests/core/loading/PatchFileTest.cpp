/*
 * Checks patchExecutable, which applies a patch file of records to eaw.exe. Each record is a
 * 6-byte header holding two little-endian 24-bit offsets, first and last, followed by last - first
 * + 1 data bytes written in place. A header whose last offset is below its first carries no data.
 * Helpers build headers, a patterned executable and the expected result, and a table of cases
 * drives both accepted files and refusals. A refused file must leave the executable byte for byte
 * as it was, report no progress and name the patch file in the FileError.
 */
#include "core/loading/PatchFile.h"
#include "core/base/Problem.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include "DemoFiles.h"

#include <gtest/gtest.h>

#include <optional>

namespace fs = std::filesystem;

namespace {

// Lowest byte first: 0x010203 gives 03, 02, 01. Bits above 24 are dropped.
std::string offset24(std::uint32_t value)
{
    return {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff)};
}

std::string header(std::uint32_t first, std::uint32_t last)
{
    return offset24(first) + offset24(last);
}

// Byte i is i*7+3 modulo 256, so neighbouring bytes always differ and a wrong byte or a wrong
// offset shows.
std::string executable(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

// Replaces in place with data of the same length, so the size never changes.
std::string overwritten(std::string bytes, std::size_t at, const std::string& data)
{
    return bytes.replace(at, data.size(), data);
}

struct PatchCase {
    const char* name;
    std::string patch;
    std::size_t executableSize;
    // The executable afterwards, from the original; nothing when the file must be refused.
    std::optional<std::string> result;
    // The last progress report: file length, first offset, last offset and bytes consumed so far.
    // For example, records of 8 and 9 bytes end at {17, 200, 202, 17}.
    PatchProgress finalProgress;
    // Text the refusal reason must contain; null for accepted files.
    const char* refusal;
};

std::vector<PatchCase> patchCases()
{
    const std::string exe = executable(4096);
    const std::string big = executable(70000);
    // 8 + 9 = 17 bytes, writing offsets 100 to 101 and then 200 to 202.
    const std::string two = makePatchRecord(100, "\x11\x22") + makePatchRecord(200, "\x33\x44\x55");
    // header(50, 40) consumes 6 bytes and writes nothing, so 7 + 6 + 7 = 20. When such a header
    // ends the file, the last report keeps its offsets 50 and 40. header(0, 9) asks for 10 data
    // bytes but 5 follow. makePatchRecord(4095, "AB") would reach offset 4096 of a 4096-byte file.
    // 0xFFFFFF appears in the reason as 16777215.
    return {
        {"one record of one byte changes exactly that byte", makePatchRecord(16, "\xAB"), 4096,
         overwritten(exe, 16, "\xAB"), {7, 16, 16, 7}, nullptr},
        {"two records consume 17 bytes and write five", two, 4096,
         overwritten(overwritten(exe, 100, "\x11\x22"), 200, "\x33\x44\x55"), {17, 200, 202, 17}, nullptr},
        {"all three offset bytes count", makePatchRecord(0x010203, "xyz"), 70000, overwritten(big, 0x010203, "xyz"),
         {9, 0x010203, 0x010205, 9}, nullptr},
        {"the last byte of the executable can be written", makePatchRecord(4095, "E"), 4096,
         overwritten(exe, 4095, "E"), {7, 4095, 4095, 7}, nullptr},
        {"a later record overwrites an earlier one", makePatchRecord(10, "aaaa") + makePatchRecord(12, "B"), 4096,
         overwritten(exe, 10, "aaBa"), {17, 12, 12, 17}, nullptr},
        {"a record without data is passed over", makePatchRecord(10, "A") + header(50, 40) + makePatchRecord(20, "B"),
         4096, overwritten(overwritten(exe, 10, "A"), 20, "B"), {20, 20, 20, 20}, nullptr},
        {"a record without data may end the file", makePatchRecord(10, "A") + header(50, 40), 4096,
         overwritten(exe, 10, "A"), {13, 50, 40, 13}, nullptr},
        {"an empty file", "", 4096, std::nullopt, {}, "empty"},
        {"a file shorter than one header", header(1, 1).substr(0, 4), 4096, std::nullopt, {}, "header of record 1"},
        {"a file ending inside a later header", makePatchRecord(10, "A") + "\x01\x02\x03", 4096, std::nullopt, {},
         "header of record 2"},
        {"data cut short", header(0, 9) + "12345", 4096, std::nullopt, {}, "only 5 bytes of data"},
        {"data of a later record cut short", two.substr(0, two.size() - 1), 4096, std::nullopt, {},
         "record 2 writes offsets 200 to 202"},
        {"a write past the end of the executable", makePatchRecord(4095, "AB"), 4096, std::nullopt, {},
         "never lengthens"},
        {"good records before one past the end", makePatchRecord(10, "A") + makePatchRecord(5000, "B"), 4096,
         std::nullopt, {}, "record 2 writes up to offset 5000"},
        {"the largest offset there is", makePatchRecord(0xFFFFFF, "Z"), 4096, std::nullopt, {}, "16777215"},
    };
}

class PatchFileTest : public ::testing::Test {
protected:
    fs::path exePath() const { return game / "eaw.exe"; }
    fs::path patchPath() const { return game / "Fixes" / "fix.ldr"; }

    GameFolder game;
    FaultyFileSystem files;
};

TEST_F(PatchFileTest, AppliesWholeFilesAndRefusesMalformedOnesUntouched)
{
    for (const PatchCase& c : patchCases()) {
        SCOPED_TRACE(c.name);
        const std::string original = executable(c.executableSize);
        game.write("eaw.exe", original);
        game.write("Fixes/fix.ldr", c.patch);
        std::vector<PatchProgress> progress;

        std::optional<Problem> refused;
        // Only FileError counts as a refusal; any other exception fails the test.
        try {
            patchExecutable(files, patchPath(), exePath(), [&](const PatchProgress& p) { progress.push_back(p); });
        } catch (const FileError& error) {
            refused = error.problem();
        }

        if (c.result) {
            ASSERT_FALSE(refused) << refused->text();
            EXPECT_TRUE(game.read("eaw.exe") == *c.result);
            ASSERT_FALSE(progress.empty());
            EXPECT_EQ(progress.back(), c.finalProgress);
        } else {
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->file, patchPath()) << "the message names the patch file";
            EXPECT_NE(refused->reason.find(c.refusal), std::string::npos) << refused->reason;
            EXPECT_TRUE(game.read("eaw.exe") == original) << "not one byte written";
            EXPECT_TRUE(progress.empty());
        }
        // Checked for every case, accepted or refused: patching never changes the executable's
        // size.
        EXPECT_EQ(fs::file_size(exePath()), c.executableSize);
    }
}

TEST_F(PatchFileTest, EveryTruncationOfAGoodFileIsRefusedWhole)
{
    // The records take 8, 10 and 7 bytes, 25 in all, so cuts at 8 and 18 fall between records.
    // Every other length from 0 to 24, including 0 for the empty file, ends inside a header or its
    // data.
    const std::string patch = makePatchRecord(1, "ab") + makePatchRecord(30, "cdef") + makePatchRecord(60, "g");
    const std::string original = executable(128);
    game.write("eaw.exe", original);
    for (std::size_t length = 0; length < patch.size(); ++length) {
        if (length == 8 || length == 18)
            continue; // whole records: a good, shorter file
        SCOPED_TRACE(length);
        game.write("Fixes/fix.ldr", patch.substr(0, length));
        // Called without a progress callback.
        EXPECT_THROW(patchExecutable(files, patchPath(), exePath()), FileError);
        EXPECT_TRUE(game.read("eaw.exe") == original);
    }
}

TEST_F(PatchFileTest, ProgressIsToldOncePerRecordAndEndsAtTheFileLength)
{
    // 8 + 6 + 10 = 24 bytes. Each report carries the whole length 24, that record's offsets, and
    // the bytes consumed through it: 8, 14, 24.
    const std::string patch = makePatchRecord(1, "ab") + header(9, 3) + makePatchRecord(30, "cdef");
    game.write("eaw.exe", executable(64));
    game.write("Fixes/fix.ldr", patch);
    std::vector<PatchProgress> progress;

    patchExecutable(files, patchPath(), exePath(), [&](const PatchProgress& p) { progress.push_back(p); });

    EXPECT_EQ(progress, (std::vector<PatchProgress>{{24, 1, 2, 8}, {24, 9, 3, 14}, {24, 30, 33, 24}}));
}

TEST_F(PatchFileTest, WithoutAnExecutableNothingIsCreated)
{
    // Only the patch exists. The refusal must name the patch, say "no eaw.exe", and create
    // nothing.
    game.write("Fixes/fix.ldr", makePatchRecord(0, "A"));

    try {
        patchExecutable(files, patchPath(), exePath());
        FAIL() << "a missing executable must refuse the patch";
    } catch (const FileError& error) {
        EXPECT_EQ(error.problem().file, patchPath());
        EXPECT_NE(error.problem().reason.find("no eaw.exe"), std::string::npos);
    }
    EXPECT_FALSE(game.exists("eaw.exe"));
}

TEST_F(PatchFileTest, AFailedWriteBackLeavesTheExecutableAsItWas)
{
    // 8192 bytes, so both records, at 100 and 8000, fit. The patch is valid, and only the
    // write-back fails.
    const std::string original = executable(8192);
    game.write("Fixes/fix.ldr", makePatchRecord(100, "patched") + makePatchRecord(8000, "end"));
    // Two write-back faults, one per pass: a write that breaks halfway, standing for a full disk,
    // and a rename that breaks, standing for an executable in use. Each pass sets one and clears
    // the other.
    for (const bool halfway : {true, false}) {
        SCOPED_TRACE(halfway ? "the disk fills up" : "the executable is in use");
        game.write("eaw.exe", original);
        files.breakWritesHalfway(halfway);
        files.breakRenames(!halfway);

        try {
            patchExecutable(files, patchPath(), exePath());
            FAIL() << "the failed write must be reported";
        } catch (const FileError& error) {
            EXPECT_EQ(error.problem().file, patchPath());
            EXPECT_NE(error.problem().reason.find("injected failure"), std::string::npos);
            EXPECT_NE(error.problem().reason.find("left unchanged"), std::string::npos);
        }
        EXPECT_TRUE(game.read("eaw.exe") == original);
        // After either failure, no name in the folder may look like a temporary file.
        for (const auto& entry : fs::directory_iterator(exePath().parent_path()))
            EXPECT_FALSE(RealFileSystem::isTemporaryName(entry.path().filename().string())) << "no temporary file is left behind";
    }
}

TEST_F(PatchFileTest, AnUnreadablePatchFileIsReportedByName)
{
    game.write("eaw.exe", executable(64));
    game.write("Fixes/fix.ldr", makePatchRecord(0, "A"));
    // The read fails, so the error names the patch, and zero changes show nothing was written.
    files.failReadOf("fix.ldr");

    try {
        patchExecutable(files, patchPath(), exePath());
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.problem().file, patchPath());
    }
    EXPECT_EQ(files.changes(), 0);
}

} // namespace
