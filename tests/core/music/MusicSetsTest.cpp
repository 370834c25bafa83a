/*
 * Checks the music sets. VK.ini in the Scenario folder holds a caption line and then up to eleven
 * lines naming sets. A set whose folder exists in the game folder is available, and a lone name
 * without a folder is the active set, whose files sit in the folder Music. Switching renames Music
 * to the active name and then the chosen folder to Music, undoing what was done when a step fails.
 * The tests cover parsing and its problems, usable names, lookup in any case, folder state,
 * switches, and each way a switch fails or is refused.
 */
#include "core/music/MusicSets.h"
#include "support/FaultyFileSystem.h"
#include "support/GameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Every folder holds a file naming the set it belongs to, so that a rename can be followed.
void makeSetFolders(const GameFolder& game, const Names& folders)
{
    // set.txt holds the folder's original name.
    for (const std::string& folder : folders)
        game.write(folder + "/set.txt", folder);
}

// Sorted, so the result compares with a sorted expectation whatever order the directory gives.
Names foldersIn(const GameFolder& game)
{
    Names folders;
    for (const auto& entry : fs::directory_iterator(game.path()))
        if (entry.is_directory())
            folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

MusicSettings readSettings(FileSystem& files, const GameFolder& game)
{
    // A missing file gives no settings, which this helper turns into an exception.
    std::optional<MusicSettings> settings = readMusicSettings(files, game / "Scenario/VK.ini");
    if (!settings)
        throw std::runtime_error("VK.ini not found");
    return *settings;
}

struct Layout {
    const char* title;
    std::string vkIni;
    Names folders;
    std::optional<std::string> caption;
    // How many lines after the caption hold the places of sets, usable or not.
    std::size_t nameLines;
    // Names whose folder exists, in VK.ini's order and spelling.
    Names available;
    std::optional<std::string> active;
    // Parsing problems only; folder problems go in neededFolders.
    std::size_t problems = 0;
    // The set chosen afterwards, and the music state that must follow.
    std::optional<std::string> chosen = {};
    Names availableAfter = {};
    // Problems musicStateOf reports for names of folders the game needs.
    std::size_t neededFolders = 0;
};

// In "two sets with A active", B has a folder and A does not, so A is active. After choosing B,
// Music holds B's files and A's folder appears. In the twelfth case N5 is the one name without a
// folder, N12 is the single problem, and the trailing empty line is no name line. In the unsafe
// case, all ten lines but A and B are problems. In the last case, ten empty lines and A fill the
// eleven, and the empty lines plus B make eleven problems.
const std::vector<Layout> layouts = {
    {"only the caption line", "Old Airfields\r\n", {"Music"}, "Old Airfields", 0, {}, std::nullopt},
    {"an empty file", "", {"Music"}, std::nullopt, 0, {}, std::nullopt},
    {"two sets with A active", "Cap\r\nA\r\nB\r\n", {"Music", "B"}, "Cap", 2, {"B"}, "A", 0, "B", {"A"}},
    {"three sets, C chosen: file order kept", "Cap\nA\nB\nC", {"Music", "B", "C"}, "Cap", 3, {"B", "C"}, "A", 0, "C",
     {"A", "B"}},
    {"two names without folders: which one is active is unknown", "Cap\r\nA\r\nB\r\nC\r\n", {"Music", "C"}, "Cap",
     3, {"C"}, std::nullopt},
    {"folders the game needs are never sets", "Cap\r\nA\r\nscenario\r\nSavedata\r\nB\r\n",
     {"Music", "Scenario", "Savedata", "B"}, "Cap", 4, {"B"}, "A", 0, "B", {"A"}, 2},
    {"every set with its own folder", "Cap\r\nA\r\nB\r\n", {"Music", "A", "B"}, "Cap", 2, {"A", "B"}, std::nullopt},
    {"a twelfth name is ignored",
     "Cap\r\nN1\r\nN2\r\nN3\r\nN4\r\nN5\r\nN6\r\nN7\r\nN8\r\nN9\r\nN10\r\nN11\r\nN12\r\n\r\n",
     {"Music", "N1", "N2", "N3", "N4", "N6", "N7", "N8", "N9", "N10", "N11"}, "Cap", 11,
     {"N1", "N2", "N3", "N4", "N6", "N7", "N8", "N9", "N10", "N11"}, "N5", 1},
    {"unsafe names are skipped",
     "Cap\r\nA\r\nB\r\n\r\nmUsIc\r\n..\r\n..\\Outside\r\n../Outside\r\nC:Drive\r\nsub\\dir\r\n...\r\n",
     {"Music", "B"}, "Cap", 10, {"B"}, "A", 8, "B", {"A"}},
    {"names past a skipped line still count toward the eleven",
     "Cap\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nA\r\nB\r\n", {"Music", "A"}, "Cap", 11, {"A"}, std::nullopt, 11},
};

} // namespace

TEST(MusicSets, LayoutsAndSwitches)
{
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.title);
        GameFolder game;
        game.write("Scenario/VK.ini", layout.vkIni);
        makeSetFolders(game, layout.folders);
        FaultyFileSystem files;

        const MusicSettings settings = readSettings(files, game);
        EXPECT_EQ(settings.caption, layout.caption);
        EXPECT_EQ(settings.nameLines.size(), layout.nameLines);
        EXPECT_EQ(settings.problems.size(), layout.problems);
        const MusicState state = musicStateOf(files, game.path(), settings.names);
        EXPECT_EQ(state.available, layout.available);
        EXPECT_EQ(state.active, layout.active);
        EXPECT_EQ(state.problems.size(), layout.neededFolders);

        if (!layout.chosen)
            continue;
        const std::string wasPlaying = game.read("Music/set.txt");
        const MusicSwitch result = switchMusicSet(files, game.path(), *state.active, *layout.chosen);
        EXPECT_EQ(result.ending, MusicSwitch::Ending::Switched);
        EXPECT_TRUE(result.problems.empty());
        // Two changes: Music to the active name, then the chosen folder to Music.
        EXPECT_EQ(files.changes(), 2);
        EXPECT_EQ(game.read("Music/set.txt"), *layout.chosen);
        // The old contents of Music now sit under the active set's name.
        EXPECT_EQ(game.read(*state.active + "/set.txt"), wasPlaying);
        EXPECT_FALSE(game.exists(*layout.chosen));

        // The state is read afresh from disk: the old active set is now available and the chosen
        // one is active.
        const MusicState after = musicStateOf(files, game.path(), readSettings(files, game).names);
        EXPECT_EQ(after.available, layout.availableAfter);
        EXPECT_EQ(after.active, layout.chosen);
    }
}

TEST(MusicSets, NameLinesKeepTheirPlaceAndProblemsNameTheLine)
{
    const MusicSettings settings = parseMusicSettings("Cap\r\nA\r\n\r\nMUSIC\r\nB\r\n\r\n\r\n");

    EXPECT_EQ(settings.nameLines, Names({"A", "", "MUSIC", "B"}));
    EXPECT_EQ(settings.names, Names({"A", "B"}));
    ASSERT_EQ(settings.problems.size(), 2u);
    EXPECT_NE(settings.problems[0].text().find("line 3"), std::string::npos) << settings.problems[0].text();
    EXPECT_NE(settings.problems[1].text().find("line 4"), std::string::npos) << settings.problems[1].text();

    // The caption and A to K fill the eleven, so Late and Later are reported together in one
    // problem.
    const MusicSettings tooMany = parseMusicSettings("Cap\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nLate\nLater\n");
    ASSERT_EQ(tooMany.problems.size(), 1u);
    EXPECT_NE(tooMany.problems[0].text().find("\"Late\", \"Later\""), std::string::npos) << tooMany.problems[0].text();
}

TEST(MusicSets, UnusableNames)
{
    // Refused: empty and dot-only names, a trailing dot or space, separators, drive prefixes, the
    // Music folder's name in any case, control characters, and names like the undo and lock
    // entries. The last includes one that matches only under Unicode case rules.
    for (const char* name : {"", ".", "..", "...", "Swing.", "Swing ", "a/b", "a\\b", "C:", "C:x", "music", "Music",
                             "Tab\there", "Bell\x07", "Del\x7f", ".velk-undo", ".VELK-undo-previous",
                             ".velk-undo-dropped-x", ".velk-lock", ".vel\xE2\x84\xAA-undo" /* a Kelvin sign */})
        EXPECT_FALSE(isUsableSetName(name)) << '"' << name << '"';
    // Accepted: a leading space, inner dots and spaces, a name that only starts with Music, and
    // non-ASCII letters.
    for (const char* name : {"Swing", " Leading space", "Big Band 1943", "Orchestral.v2", "Musical", "Ünïcode"})
        EXPECT_TRUE(isUsableSetName(name)) << name;
}

TEST(MusicSets, AMissingFileIsNoSettingsAndAFailingReadIsAnError)
{
    GameFolder game;
    FaultyFileSystem files;
    // No file gives an empty result, not an exception.
    EXPECT_FALSE(readMusicSettings(files, game / "Scenario/VK.ini"));

    game.write("Scenario/VK.ini", "Cap\r\nA\r\n");
    files.failReadOf("VK.ini");
    EXPECT_THROW(readMusicSettings(files, game / "Scenario/VK.ini"), FileError);
}

TEST(MusicSets, FolderNamesAreFoundInAnyLetterCase)
{
    GameFolder game;
    makeSetFolders(game, {"MUSIC", "Swing"});
    FaultyFileSystem files;

    // swing's folder is found despite the case and reported in VK.ini's spelling. classic, with no
    // folder, is active.
    const MusicState state = musicStateOf(files, game.path(), {"classic", "swing"});
    EXPECT_EQ(state.available, Names({"swing"}));
    EXPECT_EQ(state.active, "classic");

    EXPECT_EQ(switchMusicSet(files, game.path(), "classic", "swing").ending, MusicSwitch::Ending::Switched);
    // After the switch the music folder is spelled Music, and the old one takes VK.ini's spelling,
    // classic.
    EXPECT_EQ(foldersIn(game), Names({"Music", "classic"}));
    EXPECT_EQ(game.read("Music/set.txt"), "Swing");
    EXPECT_EQ(game.read("classic/set.txt"), "MUSIC");
}

TEST(MusicSets, ASetAskedForInAnyLetterCaseIsTheNameVkIniGivesIt)
{
    const struct {
        Names names;
        const char* asked;
        std::optional<std::string> named;
    } cases[] = {
        {{"Classic", "Swing"}, "Swing", "Swing"},
        {{"Classic", "Swing"}, "sWING", "Swing"},
        {{"swing", "Swing"}, "Swing", "Swing"},
        {{"swing", "Swing"}, "SWING", "swing"},
        {{"Classic", "Swing"}, "Swin", std::nullopt},
        {{}, "Swing", std::nullopt},
    };
    // An exact match wins; otherwise the first name equal when case is ignored, so SWING finds
    // swing ahead of Swing. A prefix is no match.
    for (const auto& c : cases)
        EXPECT_EQ(musicSetNamed(c.names, c.asked), c.named) << c.asked;
}

TEST(MusicSets, AFailedSwitchLeavesTheFoldersAsTheyWere)
{
    struct Case {
        const char* title;
        Names folders;
        int failChange;
        std::string failName;
        MusicSwitch::Ending outcome;
    };
    // Each case switches Classic to Swing; cases that fail from the folder layout alone pass 0 and
    // an empty name. An Undone ending means a rename happened before the failure: with Swing's
    // folder gone, Music had already become Classic.
    const std::vector<Case> cases = {
        {"no folder Music", {"Swing"}, 0, "", MusicSwitch::Ending::NothingChanged},
        {"the active set has a folder already", {"Music", "Classic", "Swing"}, 0, "", MusicSwitch::Ending::NothingChanged},
        {"the chosen set's folder is gone", {"Music"}, 0, "", MusicSwitch::Ending::Undone},
        {"the first rename fails", {"Music", "Swing"}, 1, "", MusicSwitch::Ending::NothingChanged},
        {"the second rename fails", {"Music", "Swing"}, 2, "", MusicSwitch::Ending::Undone},
        {"the chosen folder is in use", {"Music", "Swing"}, 0, "Swing", MusicSwitch::Ending::Undone},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        GameFolder game;
        makeSetFolders(game, test.folders);
        const auto before = game.snapshot();
        FaultyFileSystem files;
        files.failChange(test.failChange);
        files.failOnName(test.failName);

        const MusicSwitch result = switchMusicSet(files, game.path(), "Classic", "Swing");

        EXPECT_EQ(result.ending, test.outcome);
        EXPECT_EQ(result.problems.size(), 1u);
        // Whatever the ending, the folder matches the snapshot taken before, and exactly one
        // problem is kept.
        EXPECT_EQ(game.snapshot(), before);
        Names folders = test.folders;
        std::sort(folders.begin(), folders.end());
        EXPECT_EQ(foldersIn(game), folders);
    }
}

TEST(MusicSets, WhenTheUndoFailsTooBothProblemsAreKept)
{
    // Lets only the first rename through: Music becomes Classic, then both the rename of Swing and
    // the undo throw.
    class FirstRenameOnly : public RealFileSystem {
    public:
        void renameFolder(const fs::path& from, const fs::path& to) override
        {
            if (++renames_ > 1)
                throw FileError(Problem{from, "Renaming", "injected failure"});
            RealFileSystem::renameFolder(from, to);
        }

    private:
        int renames_ = 0;
    };
    GameFolder game;
    makeSetFolders(game, {"Music", "Swing"});
    FirstRenameOnly files;

    const MusicSwitch result = switchMusicSet(files, game.path(), "Classic", "Swing");

    EXPECT_EQ(result.ending, MusicSwitch::Ending::LeftWithoutMusic);
    EXPECT_EQ(result.problems.size(), 2u);
    // Left with Classic and Swing and no Music folder.
    EXPECT_EQ(foldersIn(game), Names({"Classic", "Swing"}));
}

TEST(MusicSets, UnsafeNamesRenameNothing)
{
    GameFolder game;
    makeSetFolders(game, {"Music", "Swing", "Scenario"});
    game.makeFolder("Scenario/Inner");
    const auto before = game.snapshot();
    FaultyFileSystem files;

    // Each pair holds a name that is empty, only dots, has a drive prefix, is Music itself, points
    // into a subfolder, or leads outside the game folder.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"..", "Swing"}, {"../Escaped", "Swing"}, {"Classic", "Scenario/Inner"}, {"Classic", ".."},
        {"Classic", "Music"}, {"", "Swing"}, {"Classic", "..."}, {"C:Classic", "Swing"}};
    for (const auto& [active, chosen] : pairs) {
        SCOPED_TRACE(active + " -> " + chosen);
        const MusicSwitch result = switchMusicSet(files, game.path(), active, chosen);
        EXPECT_EQ(result.ending, MusicSwitch::Ending::NothingChanged);
        EXPECT_EQ(result.problems.size(), 1u);
    }
    EXPECT_EQ(files.changes(), 0);
    EXPECT_EQ(game.snapshot(), before);
    // ../Escaped would sit beside the game folder, and it must not exist.
    EXPECT_FALSE(fs::exists(game.path().parent_path() / "Escaped"));
}

TEST(MusicSets, ASetThatCannotBeChosenIsRefusedWithWhatVkIniPassedOver)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Savedata", "never renamed"},
        {"S11", "only 11 sets fit"},
    };
    for (const auto& [chosen, why] : cases) {
        SCOPED_TRACE(chosen);
        GameFolder game;
        // After the caption, Classic, Savedata and S1 to S9 fill the eleven name lines, so S10 and
        // S11 fall past them. Savedata has a folder but is one the game needs.
        std::string settings = "Caption\r\nClassic\r\nSavedata\r\n";
        Names folders{"Music", "Savedata"};
        for (int set = 1; set <= 11; ++set) {
            settings += "S" + std::to_string(set) + "\r\n";
            folders.push_back("S" + std::to_string(set));
        }
        game.write("Scenario/VK.ini", settings);
        makeSetFolders(game, folders);
        FaultyFileSystem files;

        // chooseMusicSet reads VK.ini itself and refuses before any change, with a reason naming
        // what VK.ini passed over.
        const MusicSwitch result = chooseMusicSet(files, game.path(), game / "Scenario/VK.ini", chosen);
        EXPECT_EQ(result.ending, MusicSwitch::Ending::NothingChanged);
        EXPECT_NE(describe(result.problems).find(why), std::string::npos) << describe(result.problems);
        EXPECT_EQ(files.changes(), 0);
    }
}
