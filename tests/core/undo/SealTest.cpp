/*
 * Checks Seal, which makes a 64-character seal of some bytes from a secret and says whether a
 * given seal holds for given bytes, and PlayerKeys, which keeps that secret and a numbered undo
 * record for each folder under a settings folder. The first test changes the bytes, the seal and
 * the secret one at a time, and checks that a seal derived for plans accepts real seals while its
 * own seals are accepted by none. The second test checks that the secret is made only when a
 * change asks for it, is kept between calls, and is closed to group and others. It then checks
 * that a damaged secret or counter file makes the change fail.
 */
#include "core/base/Problem.h"
#include "core/undo/PlayerKeys.h"
#include "core/undo/Seal.h"
#include "support/GameFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

TEST(Seal, HoldsOnlyForTheSameBytesAndTheSameSecret)
{
    const Seal seal(QByteArray(32, 'k'));
    const std::string made = seal.of("velk-undo 1\n");
    EXPECT_EQ(made.size(), 64u);
    EXPECT_TRUE(seal.holds("velk-undo 1\n", made));
    // A change of line ending alone is enough to break the seal.
    EXPECT_FALSE(seal.holds("velk-undo 1\r\n", made));
    // A seal missing its first character is rejected rather than matched by prefix.
    EXPECT_FALSE(seal.holds("velk-undo 1\n", made.substr(1)));
    // The same bytes sealed under a different secret do not hold.
    EXPECT_FALSE(Seal(QByteArray(32, 'j')).holds("velk-undo 1\n", made));

    const Seal forPlans = seal.forPlans();
    EXPECT_TRUE(forPlans.holds("velk-undo 1\n", made)) << "a plan checks what it finds on the disk";
    EXPECT_FALSE(forPlans.holds("velk-undo 1\n", forPlans.of("velk-undo 1\n"))) << "a plan's own seals hold nowhere";
    EXPECT_FALSE(seal.holds("velk-undo 1\n", forPlans.of("velk-undo 1\n")));
}

// The keys are the player's alone, made whole or not at all, and never stood in for.
TEST(Seal, ThePlayersKeysAreMadeOnceReadableByThePlayerAloneAndNeverTakenFromSomethingElse)
{
    GameFolder settings;
    RealFileSystem files;
    const PlayerKeys keys(settings / "velk-manager");
    // Asking for a seal only reads, so without a stored secret it gives nothing and creates no
    // folder.
    EXPECT_FALSE(keys.seal(files)) << "reading makes no secret";
    EXPECT_FALSE(settings.exists("velk-manager"));
    // Asking for a change's seal is what creates and stores the secret.
    const std::string made = keys.sealForChange(files).of("x");
    EXPECT_EQ(keys.seal(files)->of("x"), made) << "the secret is kept";
    // These are the group and other read and write bits, none of which the secret file may have.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(QString::fromStdString((settings / "velk-manager/secret").string())) & others);
    keys.setUndoableRecord(files, "folder", 41);
    EXPECT_EQ(keys.undoableRecord(files, "folder"), 41u);
    // A folder with no record reads as zero.
    EXPECT_EQ(keys.undoableRecord(files, "other"), 0u);

    for (const auto& [name, plant] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"a folder under its name", [&] { settings.makeFolder("velk-manager/secret"); }},
             {"a secret cut short", [&] { settings.write("velk-manager/secret", std::string(31, 's')); }},
             {"an empty secret", [&] { settings.write("velk-manager/secret", ""); }},
         }) {
        SCOPED_TRACE(name);
        // The secret is removed before each plant, so every case starts from a settings folder
        // with no secret.
        settings.remove("velk-manager/secret");
        plant();
        EXPECT_THROW(keys.sealForChange(files), FileError) << "a throwaway secret would seal what no run can check";
    }
    settings.write("velk-manager/undo-records/folder", "2a");
    EXPECT_THROW(keys.undoableRecord(files, "folder"), FileError) << "a counter cut short";
}
