/*
 * Checks the music set switch. VK.ini under Scenario gives the window title on its first line and
 * the set names after it. The set held in the Music folder is shown on Label22, and the others
 * fill List2. markDemoSets puts a marker file in each set folder, so the tests can follow which
 * folder was renamed to which name. The other tests break the switch with failing renames, a
 * missing active set, a missing or changed VK.ini and unusable lines, and expect a single report
 * each time with the folder left as it was.
 */
#include "window/controls/ClickLabel.h"
#include "support/FormFixture.h"

#include <QListWidget>

namespace {

// Marks each music folder of the demo with the set it holds, so that renames can be followed.
void markDemoSets(const GameFolder& game)
{
    // Music holds the active set, which in the demo is Classic.
    game.write("Music/set.txt", "Classic");
    game.write("Swing/set.txt", "Swing");
    game.write("Orchestral/set.txt", "Orchestral");
}

} // namespace

using MusicSelection = FormFixture;

TEST_F(MusicSelection, StartUpShowsTheCaptionTheActiveSetAndTheOthers)
{
    openDemo();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Demo Scenario Manager"));
    EXPECT_EQ(label(*form, "Label22")->text(), QStringLiteral("Classic"));
    EXPECT_EQ(listTexts(list(*form, "List2")), QStringList({QStringLiteral("Swing"), QStringLiteral("Orchestral")}));
    EXPECT_TRUE(reporter.empty()) << reporter.all();
}

TEST_F(MusicSelection, AClickSwitchesTheFoldersAndThePanelFollows)
{
    openDemo();
    markDemoSets(game);

    // Row 1 of Swing and Orchestral is Orchestral. The switch renames Music to Classic and
    // Orchestral to Music, so the Orchestral folder is gone afterwards.
    clickRow(list(*form, "List2"), 1);

    EXPECT_EQ(game.read("Music/set.txt"), "Orchestral");
    EXPECT_EQ(game.read("Classic/set.txt"), "Classic");
    EXPECT_FALSE(game.exists("Orchestral"));
    EXPECT_EQ(label(*form, "Label22")->text(), QStringLiteral("Orchestral"));
    EXPECT_EQ(listTexts(list(*form, "List2")), QStringList({QStringLiteral("Classic"), QStringLiteral("Swing")}));
    EXPECT_TRUE(reporter.empty()) << reporter.all();

    // The list now reads Classic then Swing, so row 0 switches back to Classic.
    clickRow(list(*form, "List2"), 0);

    EXPECT_EQ(game.read("Music/set.txt"), "Classic");
    EXPECT_EQ(game.read("Orchestral/set.txt"), "Orchestral");
    EXPECT_EQ(label(*form, "Label22")->text(), QStringLiteral("Classic"));
    EXPECT_EQ(listTexts(list(*form, "List2")), QStringList({QStringLiteral("Swing"), QStringLiteral("Orchestral")}));
}

TEST_F(MusicSelection, ACaptionChangeInVkIniShowsAfterTheNextSwitch)
{
    openDemo();
    // VK.ini is rewritten while the window is open. The title keeps the old caption until a switch
    // reads the file again.
    game.write("Scenario/VK.ini", "Renamed Manager\r\nClassic\r\nSwing\r\nOrchestral\r\n");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Demo Scenario Manager"));

    clickRow(list(*form, "List2"), 0);

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Renamed Manager"));
    EXPECT_EQ(label(*form, "Label22")->text(), QStringLiteral("Swing"));
}

TEST_F(MusicSelection, AFailedRenameLeavesTheFoldersExactlyAsBefore)
{
    openDemo();
    markDemoSets(game);
    const auto before = game.snapshot();
    const QStringList listBefore = listTexts(list(*form, "List2"));

    struct Fault {
        // change counts file changes from the current count: 1 fails the next change and 2 the one
        // after. The third row passes 0 and gives the Swing folder to failOnName instead.
        const char* title;
        int change;
        std::string name;
        const char* told;
    };
    const int changesSoFar = files.changes();
    const std::vector<Fault> faults = {
        {"first rename", 1, "", "nothing was renamed"},
        {"second rename", 2, "", "given back its name"},
        {"the chosen folder in use", 0, "Swing", "given back its name"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.title);
        files.failChange(fault.change == 0 ? 0 : files.changes() + fault.change);
        files.failOnName(fault.name);

        clickRow(list(*form, "List2"), 0);

        // Each failure must end with the folder exactly as before, whether nothing was renamed or
        // a rename was given back.
        EXPECT_EQ(game.snapshot(), before);
        EXPECT_EQ(label(*form, "Label22")->text(), QStringLiteral("Classic"));
        EXPECT_EQ(listTexts(list(*form, "List2")), listBefore);
        ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
        EXPECT_NE(reporter.all().find(fault.told), std::string::npos) << reporter.all();
        EXPECT_NE(reporter.all().find("Swing"), std::string::npos) << reporter.all();
        // Cleared so that the next row's report is counted on its own.
        reporter.clear();
    }
    // Changes were really attempted, so the checks above saw a rename being given back, not a
    // folder that was never touched.
    EXPECT_GT(files.changes(), changesSoFar);
}

TEST_F(MusicSelection, AClickWithoutAnActiveSetIsRefused)
{
    writeDemoGameFolder(game.path());
    // With Classic as a folder of its own beside Music, no active set is shown and all three sets
    // are listed. A click must then rename nothing.
    game.makeFolder("Classic");
    open();
    ASSERT_TRUE(label(*form, "Label22")->text().isEmpty());
    const auto before = game.snapshot();
    const int changesBefore = files.changes();

    clickRow(list(*form, "List2"), 1);

    EXPECT_EQ(files.changes(), changesBefore);
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_TRUE(game.exists("Music"));
    ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
    EXPECT_NE(reporter.all().find("Nothing was renamed"), std::string::npos) << reporter.all();
    EXPECT_EQ(listTexts(list(*form, "List2")),
              QStringList({QStringLiteral("Classic"), QStringLiteral("Swing"), QStringLiteral("Orchestral")}));
}

TEST_F(MusicSelection, WithoutVkIniTheDesignedCaptionStaysAndTheFileIsNamedOnce)
{
    writeDemoGameFolder(game.path());
    // Without VK.ini, the title set in the design stays, nothing is listed, and one report names
    // the file.
    game.remove("Scenario/VK.ini");
    open();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tavin's Tolk Manager"));
    EXPECT_EQ(list(*form, "List2")->count(), 0);
    EXPECT_TRUE(label(*form, "Label22")->text().isEmpty());
    ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
    EXPECT_NE(reporter.all().find("VK.ini"), std::string::npos) << reporter.all();
}

TEST_F(MusicSelection, VkIniRemovedWhileRunningStopsTheSwitchAndIsTold)
{
    openDemo();
    const auto before = game.snapshot();
    // The file is removed after start, so the click must read it again and stop, emptying the
    // list.
    game.remove("Scenario/VK.ini");

    clickRow(list(*form, "List2"), 0);

    EXPECT_EQ(game.read("Music/track01.wav"), before.at("Music/track01.wav")) << "the sets are read from VK.ini, not the list";
    EXPECT_EQ(list(*form, "List2")->count(), 0);
    EXPECT_TRUE(label(*form, "Label22")->text().isEmpty());
    ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
    EXPECT_NE(reporter.all().find("VK.ini\": the file is missing"), std::string::npos) << reporter.all();
}

TEST_F(MusicSelection, UnusableLinesAreToldAndNeverListed)
{
    writeDemoGameFolder(game.path());
    game.write("Scenario/VK.ini", "Demo\r\nClassic\r\n..\r\nScenario\\Autoscripts\r\nSwing\r\nmusic\r\n");
    open();

    EXPECT_EQ(listTexts(list(*form, "List2")), QStringList({QStringLiteral("Swing")}));
    EXPECT_EQ(label(*form, "Label22")->text(), QStringLiteral("Classic"));
    ASSERT_EQ(reporter.reports().size(), 1u) << reporter.all();
    for (const char* told : {"line 3", "line 4", "line 6"})
        EXPECT_NE(reporter.all().find(told), std::string::npos) << told << "\n" << reporter.all();
}
