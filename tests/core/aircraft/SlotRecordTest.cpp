/*
 * Tests the four AI slots: building the sixty-byte mission record from a grid, writing it into the
 * four mission files, reading the slot bytes back, and the eight-digit text of a combination. The
 * file tests start from one full file with game data after the record, one too short, one missing
 * and one full without a tail. They check that a write keeps what follows the record, lengthens or
 * creates files, and leaves any file it could not write as it was.
 */
#include "core/aircraft/AiCombination.h"
#include "core/aircraft/AiSlots.h"
#include "core/aircraft/SlotRecord.h"

#include "DemoFiles.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

MisnGrid gridWithSlots(const std::array<std::string, 4>& slots)
{
    // The record template goes in first, then each slot's text into the cell that slotCells gives
    // for it.
    MisnGrid grid;
    setSlotTemplate(grid);
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        grid.setCell(slotCells[slot].row, slotCells[slot].column, slots[slot]);
    return grid;
}

// The mission files a write returns as not written.
std::string fileNames(const Problems& problems)
{
    // Each name is followed by a space, so the expected lists below end in one.
    std::string names;
    for (const Problem& problem : problems)
        names += problem.file.filename().string() + " ";
    return names;
}

// The slots every write test expects: 3, 12, 0 and 29.
const MisnGrid chosen = gridWithSlots({"3", "12", "0", "29"});

class SlotRecordFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // misn40 and misn45 hold a full record, misn43 holds only 30 bytes, and misn44 does not
        // exist.
        game.write("misn40.dat", makeMissionFile(1, 2, 3, 4, tail));
        game.write("misn43.dat", std::string(30, '\x55'));
        game.write("misn45.dat", makeMissionFile(9, 9, 9, 9, ""));
    }

    Problems write() { return writeMissionFiles(files, game.path(), chosen); }

    // The explicit length keeps the NUL and the 0xff byte; built from the literal alone, the text
    // would stop at the NUL.
    const std::string tail = std::string("game data after the record\x00\xff", 28);
    GameFolder game;
    FaultyFileSystem files;
};

} // namespace

TEST(SlotRecord, TemplateAndSlotsMakeTheSixtyBytes)
{
    // Every slot at "0" must give the template's bytes with zero slots and no tail.
    EXPECT_EQ(slotRecordBytes(gridWithSlots({"0", "0", "0", "0"})), makeMissionFile(0, 0, 0, 0, ""));
    EXPECT_EQ(slotRecordBytes(gridWithSlots({"3", "12", "0", "29"})), makeMissionFile(3, 12, 0, 29, ""));
    // Pairs received from another player keep their leading zero in the cell.
    EXPECT_EQ(slotRecordBytes(gridWithSlots({"05", "07", "11", "255"})), makeMissionFile(5, 7, 11, 255, ""));
}

TEST(SlotRecord, RefusesACellThatIsNotAByte)
{
    // These are past a byte, negative, empty, a trailing letter, a leading space and no digit at
    // all. Each goes into the second slot, whose cell is (0, 5).
    for (const char* text : {"256", "-1", "", "1a", " 5", "x"}) {
        try {
            slotRecordBytes(gridWithSlots({"3", text, "0", "29"}));
            ADD_FAILURE() << '"' << text << "\" accepted";
        } catch (const FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr("cell (0, 5)")) << text;
        }
    }
}

TEST_F(SlotRecordFiles, WritesTheRecordIntoAllFourFilesKeepingWhatFollows)
{
    // An empty list of problems means every file was written.
    EXPECT_TRUE(write().empty());

    EXPECT_EQ(game.read("misn40.dat"), makeMissionFile(3, 12, 0, 29, tail));
    EXPECT_EQ(game.read("misn43.dat"), makeMissionFile(3, 12, 0, 29, "")) << "a shorter file is lengthened to 60";
    EXPECT_EQ(game.read("misn44.dat"), makeMissionFile(3, 12, 0, 29, "")) << "a missing file is created";
    EXPECT_EQ(game.read("misn45.dat"), makeMissionFile(3, 12, 0, 29, ""));
    // The four files are written one at a time, in order of their number.
    EXPECT_THAT(files.log(), ElementsAre("Writing misn40.dat", "Writing misn43.dat", "Writing misn44.dat",
                                         "Writing misn45.dat"));
}

TEST_F(SlotRecordFiles, WritesOverAFileOfAnotherLetterCase)
{
    // Only an upper-case name is left, so the write has to match it regardless of letter case and
    // write through it.
    game.remove("misn43.dat");
    game.write("MISN43.DAT", makeMissionFile(1, 1, 1, 1, tail));
    EXPECT_TRUE(write().empty());
    EXPECT_EQ(game.read("MISN43.DAT"), makeMissionFile(3, 12, 0, 29, tail));
    // No lower-case twin may appear beside the file that was written.
    EXPECT_FALSE(game.exists("misn43.dat"));
}

TEST_F(SlotRecordFiles, AFailedWriteLeavesThatFileWholeAndNamesIt)
{
    struct Fault {
        const char* what;
        std::function<void(FaultyFileSystem&)> inject;
        const char* notWritten;
    };
    // failChange(2) refuses the second write, which is the one to misn43. When misn40 cannot be
    // read, its tail cannot be kept, and it is not written.
    const std::vector<Fault> faults{
        {"the second write refused", [](FaultyFileSystem& f) { f.failChange(2); }, "misn43.dat "},
        {"one file refused by name", [](FaultyFileSystem& f) { f.failOnName("misn45.dat"); }, "misn45.dat "},
        {"one file unreadable", [](FaultyFileSystem& f) { f.failReadOf("misn40.dat"); }, "misn40.dat "},
        {"every write stops halfway", [](FaultyFileSystem& f) { f.breakWritesHalfway(true); },
         "misn40.dat misn43.dat misn44.dat misn45.dat "},
        {"every rename fails", [](FaultyFileSystem& f) { f.breakRenames(true); },
         "misn40.dat misn43.dat misn44.dat misn45.dat "},
    };
    for (const Fault& fault : faults) {
        // Each fault gets a fresh folder holding only misn40 and the short misn43, so misn44 and
        // misn45 must be created.
        GameFolder folder;
        folder.write("misn40.dat", makeMissionFile(1, 2, 3, 4, tail));
        folder.write("misn43.dat", std::string(30, '\x55'));
        const auto before = folder.snapshot();
        FaultyFileSystem faulty;
        fault.inject(faulty);

        EXPECT_EQ(fileNames(writeMissionFiles(faulty, folder.path(), chosen)), fault.notWritten) << fault.what;
        const auto after = folder.snapshot();
        for (const char* name : missionFileNames) {
            const auto was = before.find(name);
            const auto now = after.find(name);
            // A file named as not written must exist exactly when it did before and hold the same
            // bytes. Every other file must start with the new record.
            if (std::string(fault.notWritten).find(name) != std::string::npos) {
                EXPECT_EQ(now != after.end(), was != before.end()) << fault.what << ": " << name;
                if (was != before.end() && now != after.end()) {
                    EXPECT_EQ(now->second, was->second) << fault.what << ": " << name << " changed";
                }
            } else {
                ASSERT_NE(now, after.end()) << fault.what << ": " << name;
                EXPECT_EQ(now->second.substr(0, 60), makeMissionFile(3, 12, 0, 29, "")) << fault.what << ": " << name;
            }
        }
        // Any file that is neither a mission file nor there before, such as something left by a
        // broken write or rename, fails the test.
        for (const auto& [name, bytes] : after) {
            const bool missionFile = std::ranges::find(missionFileNames, name) != missionFileNames.end();
            EXPECT_TRUE(missionFile || before.contains(name)) << fault.what << ": " << name << " left behind";
        }
    }
}

TEST(SlotRecord, ReadsTheFourSlotBytes)
{
    EXPECT_EQ(parseSlotBytes(makeMissionFile(3, 12, 0, 29)), (std::array<int, 4>{3, 12, 0, 29}));
    EXPECT_EQ(parseSlotBytes(makeMissionFile(200, 255, 45, 1, "")), (std::array<int, 4>{200, 255, 45, 1}));
    // 46 bytes are enough and 45 are not, so the last slot byte sits at offset 45.
    EXPECT_EQ(parseSlotBytes(makeMissionFile(1, 2, 3, 4, "").substr(0, 46)), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_THROW(parseSlotBytes(makeMissionFile(1, 2, 3, 4, "").substr(0, 45)), FormatError);
    EXPECT_THROW(parseSlotBytes(""), FormatError);
}

TEST(AiCombination, TakesExactlyEightDigitsAsFourPairs)
{
    EXPECT_EQ(parseAiCombination("05071115"), (std::array<std::string, 4>{"05", "07", "11", "15"}));
    EXPECT_EQ(parseAiCombination("03120029"), (std::array<std::string, 4>{"03", "12", "00", "29"}));
    // Too short, too long, a letter, a leading space, a sign, a dash, a trailing space and a
    // script name are all refused.
    for (const char* text : {"", "0507111", "050711150", "0507111x", " 5071115", "+5071115", "0507-115",
                             "05071115 ", "4Overlord.txt"})
        EXPECT_FALSE(parseAiCombination(text).has_value()) << '"' << text << '"';
}

TEST(AiCombination, AGridGivesTheTextItWasSetFromWithSinglePlanesPadded)
{
    MisnGrid grid;
    ASSERT_TRUE(setAiCombination(grid, "03120029"));
    EXPECT_EQ(aiCombinationOf(grid), "03120029");
    // The cell holds "7" as the list would set it, and the combination text pads it back to "07".
    grid.setCell(slotCells[1].row, slotCells[1].column, "7");
    EXPECT_EQ(aiCombinationOf(grid), "03070029") << "a slot chosen in the list holds the plane's plain index";
}
