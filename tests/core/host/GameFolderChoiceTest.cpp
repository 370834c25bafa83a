/*
 * Checks how settleGameFolder picks the game folder to open, and how SettingsGameFolder keeps the
 * recent folders in QSettings. Three small classes take the place of the chooser, the remembered
 * folders and the problem reporter: a queue of scripted answers, a vector and a counter. With
 * them, each row of the table can check which folder opens, which start folders were offered and
 * how many problems were told. The settings tests look at the file on disk for order, size,
 * needless rewrites and places that cannot be used.
 */
#include "core/host/GameFolderChoice.h"

#include "support/GameFolder.h"

#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Answers the questions from a script of folders; an empty one cancels.
class ScriptedChooser : public FolderChooser {
public:
    // Used from the front, one answer per question; an empty path at the front cancels and stays
    // where it is.
    std::deque<fs::path> answers;
    // Start folder of every question, in order, so a case can compare what was offered.
    std::vector<fs::path> offered;

    // The start is recorded before the answer is looked at, so a cancelled question still counts
    // as offered; running out of answers also cancels, so a case that asks more than scripted
    // ends.
    std::optional<fs::path> choose(const fs::path& start, const std::string&) override
    {
        offered.push_back(start);
        if (answers.empty() || answers.front().empty())
            return std::nullopt;
        fs::path answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Holds the remembered folders in a plain vector that remember rebuilds through withFirst, so no
// settings file is touched.
class MemoryFolder : public RememberedGameFolder {
public:
    std::vector<fs::path> folders;
    std::vector<fs::path> recent() const override { return folders; }
    void remember(const fs::path& chosen) override { folders = withFirst(chosen, folders); }
};

// Only the number of reports matters to the cases, so the text is dropped.
class CountingReporter : public ProblemReporter {
public:
    int reports = 0;
    void report(const std::string&, const Problems&) override { ++reports; }
};

} // namespace

TEST(GameFolderChoice, OpensOnlyAGameFolderAndAsksUntilOneIsChosenOrTheQuestionIsCancelled)
{
    GameFolder place;
    // Both spellings of the executable count: each of these two folders opens as a game folder in
    // the rows below.
    place.write("game/EAW.EXE", "MZ");
    place.write("other game/eaw.exe", "MZ");
    // home holds a file but no executable; its content is read back at the end to show that
    // nothing wrote into it.
    place.write("home/notes.txt", "mine");
    const fs::path game = place / "game";
    const fs::path otherGame = place / "other game";
    const fs::path home = place / "home";

    // Each row gives the folder started in and how it was given, the folder remembered before, the
    // scripted answers, the folder expected to open (none when cancelled) and the start folders
    // the chooser should see.
    struct Case {
        const char* name;
        fs::path start;
        StartFolder from;
        std::optional<fs::path> remembered;
        std::deque<fs::path> answers;
        std::optional<fs::path> opened;
        std::vector<fs::path> offered;
    };
    // For example, the fifth row starts at a named home with nothing remembered: the answer home
    // is no game folder, so the question is asked again from home, and the answer game opens,
    // giving two offers and two reports.
    const Case cases[] = {
        {"started in a game folder: no question", game, StartFolder::Working, otherGame, {}, game, {}},
        {"started at home: the chosen game folder", home, StartFolder::Working, std::nullopt, {otherGame}, otherGame,
         {home}},
        {"started at home: the last game folder, without a question", home, StartFolder::Working, game, {}, game, {}},
        {"a named folder is asked about, the last game folder offered", home, StartFolder::Named, game, {game}, game,
         {game}},
        {"a choice that is no game folder is asked again", home, StartFolder::Named, std::nullopt, {home, game}, game,
         {home, home}},
        {"cancelled: nothing opens", home, StartFolder::Named, game, {fs::path()}, std::nullopt, {game}},
        {"a remembered folder that is no game folder is not offered", home, StartFolder::Working, place / "gone",
         {fs::path()}, std::nullopt, {home}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedChooser chooser;
        chooser.answers = c.answers;
        MemoryFolder memory;
        if (c.remembered)
            memory.folders = {*c.remembered};
        CountingReporter reporter;
        RealFileSystem files;

        EXPECT_EQ(settleGameFolder(files, c.start, c.from, chooser, memory, reporter), c.opened);
        EXPECT_EQ(chooser.offered, c.offered);
        // The last row offers home once and is cancelled, so it expects 1 + 1 = 2 reports.
        EXPECT_EQ(reporter.reports, int(c.offered.size()) + (c.opened ? 0 : 1))
            << "each question says why it is asked, and a cancelled choice is told";
        if (c.opened) {
            EXPECT_EQ(memory.last(), c.opened) << "the game folder opened is remembered";
        }
    }
    EXPECT_EQ(place.read("home/notes.txt"), "mine");
}

TEST(GameFolderChoice, TheSettingsKeepTheLastFiveGameFoldersAndAreNotRewrittenWhenTheyAreTheSame)
{
    // Test mode moves QSettings to Qt's test locations, so the player's own settings are not read
    // or written.
    QStandardPaths::setTestModeEnabled(true);
    GameFolder place;
    SettingsGameFolder settings;
    // Tracing seven remembers, with third twice: the later third moves to the front instead of
    // being kept twice, and the list is cut to five, so first drops out.
    for (const char* folder : {"first", "second", "third", "fourth", "fifth", "game", "third"})
        settings.remember(place / folder);
    EXPECT_EQ(settings.recent(), (std::vector<fs::path>{place / "third", place / "game", place / "fifth",
                                                        place / "fourth", place / "second"}));
    // Remembering game again puts it ahead of third, so last() is game.
    settings.remember(place / "game");
    EXPECT_EQ(settings.last(), place / "game");

    // Path of the file QSettings uses for these organisation and application names, so its write
    // time can be watched.
    const fs::path file = QSettings(QStringLiteral("velk-manager"), QStringLiteral("velk-manager")).fileName().toStdString();
    // The time is set an hour back, so any write, even within the same second, would change it.
    const fs::file_time_type marked = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, marked);
    settings.remember(place / "game");
    EXPECT_EQ(fs::last_write_time(file), marked) << "every start would flush the settings to disk";
    // Removed so that the next run starts with nothing remembered.
    fs::remove(file);
    QStandardPaths::setTestModeEnabled(false);
}

TEST(GameFolderChoice, SettingsThatCannotBeUsedAreLeftAloneInsteadOfHangingOrMisplaced)
{
    GameFolder place;
    // Each case overwrites XDG_CONFIG_HOME; the old value is put back at the end, or the variable
    // is unset if it was not set.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    const struct {
        const char* name;
        std::string configuration;
        std::function<void(const fs::path& file)> prepare;
        fs::path folder;
    } cases[] = {
        {"a FIFO as the settings file", (place / "fifo").string(),
         [](const fs::path& file) { fs::create_directories(file.parent_path()); ::mkfifo(file.c_str(), 0644); },
         place / "game"},
        {"a FIFO as the settings file's lock", (place / "fifo-lock").string(),
         [](const fs::path& file) {
             // The lock file beside the settings file is made a FIFO, so even taking the lock
             // would block.
             fs::create_directories(file.parent_path());
             ::mkfifo((file.string() + ".lock").c_str(), 0644);
         },
         place / "game"},
        {"a relative configuration folder", "relative", [](const fs::path&) {}, place / "game"},
        {"a folder name that is not UTF-8", (place / "plain").string(), [](const fs::path&) {}, place / "caf\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(c.configuration));
        // Where QSettings puts the file for these names under the configuration folder.
        const fs::path file = fs::path(c.configuration) / "velk-manager" / "velk-manager.conf";
        c.prepare(file);
        // symlink_status neither follows links nor opens the file, so reading the type cannot
        // block on a FIFO.
        const auto kind = fs::symlink_status(file).type();
        SettingsGameFolder settings;
        settings.remember(c.folder);
        // A remember that could not be stored leaves no folder to read back.
        EXPECT_EQ(settings.last(), std::nullopt);
        EXPECT_EQ(fs::symlink_status(file).type(), kind) << "the settings file is left as it was";
    }
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
}
