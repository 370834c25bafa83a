#include "core/undo/Seal.h"
#include "support/GameFolder.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(Seal, HoldsOnlyForTheSameBytesAndTheSameSecret)
{
    const Seal seal(QByteArray(32, 'k'));
    const std::string made = seal.of("velk-undo 1\n");
    EXPECT_EQ(made.size(), 64u);
    EXPECT_TRUE(seal.holds("velk-undo 1\n", made));
    EXPECT_FALSE(seal.holds("velk-undo 1\r\n", made));
    EXPECT_FALSE(seal.holds("velk-undo 1\n", made.substr(1)));
    EXPECT_FALSE(Seal(QByteArray(32, 'j')).holds("velk-undo 1\n", made));

    const Seal forPlans = seal.forPlans();
    EXPECT_TRUE(forPlans.holds("velk-undo 1\n", made)) << "a plan checks what it finds on the disk";
    EXPECT_FALSE(forPlans.holds("velk-undo 1\n", forPlans.of("velk-undo 1\n"))) << "a plan's own seals hold nowhere";
    EXPECT_FALSE(seal.holds("velk-undo 1\n", forPlans.of("velk-undo 1\n")));
}

TEST(Seal, ThePlayersSecretIsMadeOnceReadableByThePlayerAloneAndNeverTakenFromSomethingElse)
{
    GameFolder settings;
    const std::string made = playerSeal(settings / "velk-manager").of("x");
    EXPECT_EQ(playerSeal(settings / "velk-manager").of("x"), made) << "the secret is kept";
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(QString::fromStdString((settings / "velk-manager/secret").string())) & others);

    settings.remove("velk-manager/secret");
    settings.makeFolder("velk-manager/secret");
    const std::string thisRun = playerSeal(settings / "velk-manager").of("x");
    EXPECT_NE(thisRun, made);
    EXPECT_NE(playerSeal(settings / "velk-manager").of("x"), thisRun) << "a folder under its name is no secret";
}
