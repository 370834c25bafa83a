// The command line, run as a process on a demo game folder, as a launcher runs it.
#include "cli/CommandLineRun.h"
#include "core/files/FileSystem.h"
#include "core/base/Problem.h"
#include "core/base/TextLines.h"
#include "support/ArchiveMaker.h"
#include "support/GameFolder.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A run that did not end normally, or did not end within the time allowed, keeps status -1. The
// default value, returned on a timeout, also has empty output.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// The user that root runs the program as, for whom permissions hold.
constexpr const char* ordinaryUser = "65534";

// Runs the program; as root with `asOrdinaryUser`, as that user, its settings in `settings`, its
// home folder `home`.
Finished velkManager(const QStringList& arguments, const fs::path& workingFolder, bool asOrdinaryUser = false,
                     const fs::path& settings = {}, const fs::path& home = {})
{
    // Starts the program as a separate process and gathers its exit status and both output
    // streams.
    QProcess process;
    // The variables removed below are the ones windowCanOpen looks at on Unix, so every run here
    // takes the no-display path.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display: the command line must never need one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // VELK_MANAGER names the program under test. It is replaced by setpriv when the run must
    // switch user.
    QString program = QStringLiteral(VELK_MANAGER);
    QStringList all = arguments;
    // The player's settings go to the given folder instead of the tester's own. Several checks
    // require that folder to stay empty.
    if (!settings.empty())
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(settings.string()));
    // A home folder given for the run replaces HOME, and any WINEPREFIX inherited from the
    // tester's environment is removed.
    if (!home.empty()) {
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
        environment.remove(QStringLiteral("WINEPREFIX"));
    }
    // Only root switches user. setpriv sets the user and group IDs and clears the supplementary
    // groups before running the program with the case's arguments. A non-root tester already runs
    // it as an ordinary user, directly.
    if (asOrdinaryUser && ::geteuid() == 0) {
        all = QStringList{QStringLiteral("--reuid=") + QLatin1String(ordinaryUser),
                          QStringLiteral("--regid=") + QLatin1String(ordinaryUser), QStringLiteral("--clear-groups"),
                          program}
            + arguments;
        program = QStringLiteral("setpriv");
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
    process.start(program, all);
    // After 30 seconds the default Finished is returned, so the status check of the case fails
    // instead of hanging.
    if (!process.waitForFinished(30000))
        return {};
    // A crash reports -1 instead of whatever exitCode() holds after an abnormal exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// An empty part is found in any text, so a case whose expected output or error is empty checks
// nothing there.
bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The load record, which holds the loaded script on its first line and the date set on its second,
// each ended by CRLF.
const std::string record = "Scenario/Autoscripts/Loaded.txt";

// Why a folder without read permission cannot be tried here; empty when it can: the program runs
// as an ordinary user already, or root hands it to one with setpriv.
std::string whyNoOrdinaryUser()
{
    // A non-root run needs no switch. As root, running `true` under setpriv shows whether
    // switching works at all.
    if (::geteuid() != 0)
        return {};
    QProcess setpriv;
    setpriv.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + QLatin1String(ordinaryUser),
                                              QStringLiteral("--regid=") + QLatin1String(ordinaryUser),
                                              QStringLiteral("--clear-groups"), QStringLiteral("true")});
    if (setpriv.waitForFinished(30000) && setpriv.exitStatus() == QProcess::NormalExit && setpriv.exitCode() == 0)
        return {};
    // The message carries setpriv's own error output and QProcess's error text, and is printed
    // when a case is skipped.
    return "root cannot run a program as another user here (setpriv failed: "
        + (setpriv.readAllStandardError() + setpriv.errorString().toUtf8()).toStdString() + ")";
}

// Hands a folder and everything in it to the ordinary user, when root runs the tests.
void handToOrdinaryUser(const fs::path& folder)
{
    // Without root, the files already belong to the user running the program, so ownership stays
    // as it is.
    if (::geteuid() != 0)
        return;
    // lchown changes a symbolic link itself, not what it points to, and
    // recursive_directory_iterator does not descend into linked folders by default. The handover
    // therefore stays inside the folder.
    const auto give = [](const fs::path& path) { ::lchown(path.c_str(), 65534, 65534); };
    give(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        give(entry.path());
}

// A folder the program cannot read: its path in the game folder (empty: the game folder) and its
// permissions there.
struct Unreadable {
    // Joined to the game folder's path. An empty string names the game folder itself.
    std::string folder;
    // These bits replace the folder's permissions. For example, owner_write with owner_exec and no
    // read bit keeps the folder's known names reachable but stops it from being listed.
    fs::perms permissions;
};

// The cases use aggregate initialization, so the fields are filled by position. A case that needs
// prepare gives a no-op check before it, and one that needs prepareSettings also passes {} for
// unreadable.
struct Case {
    const char* name;
    QStringList arguments;
    // The expected exit status: the cases use 0 for success, 1 for a refused operation and 2 for a
    // usage error.
    int status;
    std::string out; // a part of standard output
    std::string err; // a part of standard error
    std::function<void(const GameFolder&)> check = [](const GameFolder&) {};
    std::function<void(const GameFolder&)> prepare = [](const GameFolder&) {};
    // Run as an ordinary user, with this folder unreadable.
    std::optional<Unreadable> unreadable = {};
    // What the player's settings folder holds before the run; it starts empty.
    std::function<void(const GameFolder&)> prepareSettings = {};
};

// Whether a run only reads: it must then create, write and remove nothing, anywhere.
bool onlyReads(const QStringList& arguments)
{
    // A launch-settings run that is given --wine, --wine-env or --dll-override stores them. So
    // {"--launch-settings"} only reads, while {"--launch-settings", "--wine", "wine"} does not
    // count as reading only.
    const bool changesLaunchSettings = std::ranges::any_of(arguments, [](const QString& argument) {
        return argument == "--wine" || argument == "--wine-env" || argument == "--dll-override";
    });
    // A dry run counts as reading, as do status, list and check.
    return std::ranges::any_of(arguments, [&](const QString& argument) {
        return argument == "--status" || argument == "--list" || argument == "--check" || argument == "--dry-run"
            || (argument == "--launch-settings" && !changesLaunchSettings);
    });
}

// Names only, relative to the folder and including folders. A file that is made or removed shows
// up even when no content changes.
std::set<std::string> entriesOf(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

// A scenario archive downloaded into the game folder, where the runs start.
void downloadScenario(const GameFolder& game)
{
    // The archive holds a script and a Common file. The installs below check the Common file's
    // content to see whether it replaced the game's own.
    game.write("bob.zip", makeArchive(ArchiveFormat::Zip, {{"Autoscripts/3BoB.txt", "Common\r\n"}, {"Common/campaign.txt", "BoB"}}));
}

} // namespace

TEST(CommandLineRun, EveryOperationOnADemoGameFolder)
{
    using Strings = QStringList;
    // Each case gets a fresh demo game folder and a fresh, empty settings folder. The expectations
    // below assume the demo's contents, such as the script 3Channel.txt in the load record and the
    // file mypic that a clean-up removes.
    const Case cases[] = {
        {"status", {"--status"}, 0, "script: 3Channel.txt\ndate-set: \nmusic: Classic\nallied-fighter: 03: ", ""},
        {"list of scripts", {"--list", "scripts"}, 0, "3Channel.txt\n41Bulge.txt\n43S.txt\n", ""},
        {"list of date sets", {"--list", "date-sets"}, 0, "430000\n430211\n431101\n440500\n", ""},
        {"load", {"--load", "4Overlord.txt"}, 0, "", "",
         [](const GameFolder& game) {
             // A loaded script without a date set leaves the record's second line empty.
             EXPECT_EQ(game.read(record), "4Overlord.txt\r\n\r\n");
             // The five bytes at offset 2000 are where the script's patch file writes into
             // eaw.exe.
             EXPECT_EQ(game.read("eaw.exe").substr(2000, 5), "RANGE") << "its patch file was applied";
             // mypic is a demo file that a clean-up removes, so its absence shows that the
             // clean-up ran.
             EXPECT_FALSE(game.exists("mypic")) << "the clean-up ran first";
         }},
        {"load without clean-up", {"--load", "41Bulge.txt", "--no-clean-up"}, 0, "", "",
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("mypic")); }},
        {"a missing script", {"--load", "missing.txt"}, 1, "", "not one of the listed scripts",
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("mypic")) << "nothing was cleaned up"; }},
        {"a file of the script folder that is not listed", {"--load", "notes.doc"}, 1, "",
         "not one of the listed scripts",
         [](const GameFolder& game) {
             // A refused load changes nothing: the demo file stays.
             EXPECT_TRUE(game.exists("mypic")) << "nothing was cleaned up";
             // The record still names the demo's script.
             EXPECT_EQ(game.read(record), "3Channel.txt\r\n\r\n");
         }},
        {"a listed script in another letter case", {"--load", "43w.txt"}, 0, "", "",
         [](const GameFolder& game) { EXPECT_EQ(game.read(record), "43W.txt\r\n\r\n") << "as listed"; }},
        {"a script longer than any script is refused before the clean-up", {"--load", "4Long.txt"}, 1, "", "lines",
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("mypic")) << "nothing was cleaned up"; },
         [](const GameFolder& game) {
             // The first line plus mostTextFileLines newline characters makes mostTextFileLines +
             // 1 lines, one more than the limit the case name points to.
             game.write("Scenario/Autoscripts/4Long.txt", "Common\r\n" + std::string(mostTextFileLines, '\n'));
         }},
        {"date set", {"--date-set", "430211"}, 0, "", "",
         [](const GameFolder& game) {
             // A date-set load writes the set on the record's second line.
             EXPECT_EQ(game.read(record), "43W.txt\r\n430211\r\n");
             // front.txt is one of the files the date set copies into the game folder.
             EXPECT_EQ(game.read("front.txt"), "Front line, March 1943\r\n");
         }},
        {"a load that removes a file differing only in letter case", {"--date-set", "430211", "--no-clean-up"}, 0, "",
         "only in letter case",
         [](const GameFolder& game) {
             // The first of the names in byte order takes the copy.
             EXPECT_EQ(game.read("FRONT.TXT"), "Front line, March 1943\r\n");
             // Traced: "FRONT.TXT" comes before "Front.txt" in byte order, because 'R' sorts
             // before 'r'. So FRONT.TXT takes the copy, Front.txt is removed, and the warning goes
             // to standard error while the status stays 0.
             EXPECT_FALSE(game.exists("Front.txt"));
         },
         [](const GameFolder& game) {
             // Two names that differ only in letter case, with content that the load must replace.
             game.write("FRONT.TXT", "stale");
             game.write("Front.txt", "stale");
         }},
        {"career without date files", {"--career", "Late War.sve", "--no-date-files"}, 0, "", "",
         [](const GameFolder& game) {
             // The career save chooses both the script and the date set, even though no date files
             // are copied.
             EXPECT_TRUE(has(game.read(record), "44S.TXT\r\n")) << game.read(record);
             EXPECT_TRUE(has(game.read(record), "440500\r\n")) << game.read(record);
             // Without date files, the file the date set would bring stays absent.
             EXPECT_FALSE(game.exists("front.txt"));
         }},
        {"received script", {"--receive-script", "41Bulge.txt"}, 0, "", "",
         [](const GameFolder& game) {
             // Receiving a script writes the record but runs no clean-up.
             EXPECT_EQ(game.read(record), "41Bulge.txt\r\n\r\n");
             EXPECT_TRUE(game.exists("mypic")) << "no clean-up";
         }},
        {"an unlisted received script", {"--receive-script", "notes.doc"}, 1, "", "not one of the listed scripts"},
        {"a received script in another letter case", {"--receive-script", "43w.txt"}, 0, "", "",
         [](const GameFolder& game) {
             // The record names the script as it is listed, not as it was typed.
             EXPECT_EQ(game.read(record), "43W.txt\r\n\r\n") << "as listed";
             EXPECT_TRUE(game.exists("mypic")) << "no clean-up";
         }},
        {"AI combination", {"--ai", "05071115"}, 0, "", "",
         [](const GameFolder& game) {
             // Traced for "05071115": the first two two-digit groups, 05 and 07, are expected as
             // the bytes at offsets 4 and 5 of each of the two mission files.
             for (const char* mission : {"misn40.dat", "misn45.dat"})
                 EXPECT_EQ(game.read(mission).substr(4, 2), "\x05\x07") << mission;
         }},
        {"a malformed AI combination", {"--ai", "0507"}, 1, "", "eight digits",
         [](const GameFolder& game) { EXPECT_EQ(game.read("misn40.dat")[4], '\x03'); }},
        {"an AI combination beyond the plane-name table", {"--ai", "99999999"}, 1, "", "which holds 30 aircraft",
         [](const GameFolder& game) { EXPECT_EQ(game.read("misn40.dat")[4], '\x03'); }},
        {"one online switch", {"--online", "--groundstart", "on"}, 0, "", "",
         [](const GameFolder& game) {
             // Only the switch that was given changes; the next line of eaw.ini keeps its value.
             EXPECT_TRUE(has(game.read("eaw.ini"), "StartOnGround=1\r\nNoAI=0\r\n")) << game.read("eaw.ini");
         }},
        {"music", {"--music", "Swing"}, 0, "", "",
         [](const GameFolder& game) {
             // As the dry run further down shows, the current music moves to a folder named
             // Classic and the chosen set becomes Music.
             EXPECT_TRUE(game.exists("Classic/track01.wav"));
             // The chosen set's folder no longer exists under its own name.
             EXPECT_FALSE(game.exists("Swing"));
         }},
        {"a music set in another letter case", {"--music", "swing"}, 0, "", "",
         [](const GameFolder& game) {
             // The set is matched regardless of letter case, and the renaming is the same as for
             // "Swing".
             EXPECT_TRUE(game.exists("Classic/track01.wav"));
             // No folder is left under either spelling of the set's name.
             EXPECT_FALSE(game.exists("Swing")) << "its folder is Music now";
             EXPECT_FALSE(game.exists("swing"));
         }},
        {"an unknown music set", {"--music", "Polka"}, 1, "", "Polka"},
        {"clean-up", {"--clean-up"}, 0, "", "",
         [](const GameFolder& game) {
             // A clean-up removes the demo file and empties both lines of the record.
             EXPECT_FALSE(game.exists("mypic"));
             // Both lines of the record are still written, each ending in CRLF.
             EXPECT_EQ(game.read(record), "\r\n\r\n");
         }},
        // The record is told by its own name, not by the temporary file beside it.
        {"a clean-up whose record cannot be emptied", {"--clean-up"}, 1, "",
         "Scenario/Autoscripts/Loaded.txt\": ",
         [](const GameFolder& game) { EXPECT_FALSE(game.exists("mypic")); },
         [](const GameFolder& game) { game.remove("Scenario/Autoscripts"); }},
        {"two operations", {"--clean-up", "--status"}, 2, "", "exactly one operation"},
        {"an option without its operation", {"--ai", "05071115", "--no-clean-up"}, 2, "", "--no-clean-up"},
        {"an operation's option alone, without a display", {"--no-clean-up"}, 2, "", "exactly one operation"},
        {"a mistyped operation without a display", {"--stauts"}, 2, "", "Unknown option 'stauts'. See"},
        {"the window without a display", {}, 2, "", "the window cannot open"},
        {"an empty game folder", {"--game", "", "--status"}, 2, "", "--game needs"},
        {"a switch that is neither on nor off", {"--online", "--no-ai", "yes"}, 2, "", "on or off"},
        {"an unknown list", {"--list", "planes"}, 2, "", "--list takes"},
        {"a missing value", {"--list"}, 2, "", "Missing value after '--list'. See velk-manager --help."},
        {"help without a display", {"--help"}, 0, "--date-set", ""},
        {"a change whose lock cannot be taken", {"--clean-up"}, 1, "", "Locking the game folder",
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("mypic")) << "nothing was cleaned up"; },
         [](const GameFolder& game) { game.write(".velk-lock/notes.txt", "a folder of the player's"); }},
        {"a list whose folder cannot be read", {"--list", "saves"}, 1, "", "Savedata", [](const GameFolder&) {},
         [](const GameFolder& game) { game.remove("Savedata"); }},
        {"a career load whose date sets cannot be listed", {"--career", "Late War.sve"}, 1, "", "DateRelated",
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("mypic")) << "nothing was cleaned up"; },
         [](const GameFolder& game) {
             // The date sets' folder is replaced by a link that leads out of the game folder. The
             // career load must then be refused with a message naming DateRelated, before any
             // clean-up.
             game.remove("Scenario/DateRelated");
             // The folder above the game folder, which the program never reads.
             fs::create_directory_symlink(game.path().parent_path(), game / "Scenario/DateRelated");
         }},
        {"date sets where a file stands for their folder", {"--list", "date-sets"}, 0, "", "", [](const GameFolder&) {},
         [](const GameFolder& game) {
             // With a file where the date sets' folder should be, listing them still succeeds with
             // status 0.
             game.remove("Scenario/DateRelated");
             game.write("Scenario/DateRelated", "a file, not a folder");
         }},
        {"a career load where a file stands for the date sets' folder", {"--career", "Late War.sve"}, 0, "", "",
         [](const GameFolder& game) { EXPECT_TRUE(has(game.read(record), "44S.TXT\r\n\r\n")) << game.read(record); },
         [](const GameFolder& game) {
             // The career load goes ahead with no date set: the record's second line stays empty.
             game.remove("Scenario/DateRelated");
             game.write("Scenario/DateRelated", "a file, not a folder");
         }},
        {"a dry run of a load", {"--load", "4Overlord.txt", "--dry-run"}, 0,
         "Would remove (4):\n  misn43.dat\n", "", [](const GameFolder&) {}},
        {"a dry run names the folder each file comes from", {"--load", "4Overlord.txt", "--dry-run"}, 0,
         "  fixes.txt  from Scenario/Fixes\n  grass.pcx  from Scenario/Maps/Summer\n", ""},
        {"a dry run names every folder that brings a file, the last one staying", {"--load", "4Overlord.txt", "--dry-run"},
         0, "  grass.pcx  from Scenario/Maps/Summer, Scenario/Fixes (stays)\n", "", [](const GameFolder&) {},
         [](const GameFolder& game) { game.write("Scenario/Fixes/GRASS.PCX", "a later folder's"); }},
        {"a dry run names the patch and the record's new line", {"--load", "4Overlord.txt", "--dry-run"}, 0,
         "  Scenario/Fixes/range.ldr  2 records, fits\n"
         "Would write (2):\n  Scenario/Autoscripts/Loaded.txt\n    line 1: \"3Channel.txt\" -> \"4Overlord.txt\"\n",
         ""},
        {"a dry run says why a patch does not fit", {"--load", "4Overlord.txt", "--dry-run"}, 1,
         "  Scenario/Fixes/range.ldr  does not fit: the patch file is empty; eaw.exe was left unchanged\n", "range.ldr",
         [](const GameFolder&) {}, [](const GameFolder& game) { game.write("Scenario/Fixes/range.ldr", ""); }},
        {"a dry run of a refused load", {"--load", "missing.txt", "--dry-run"}, 1, "In all: changes nothing",
         "(dry run, nothing was changed): \"missing.txt\" is not one of the listed scripts"},
        {"a dry run of a music switch", {"--music", "Swing", "--dry-run"}, 0,
         "Would rename (2):\n  Music -> Classic\n  Swing -> Music\n", ""},
        {"a dry run of a change while another runs", {"--clean-up", "--dry-run"}, 1, "", "Locking the game folder",
         [](const GameFolder&) {},
         [](const GameFolder& game) { game.write(".velk-lock/notes.txt", "a folder of the player's"); }},
        {"an install whose archive brings a different file", {"--install", "bob.zip"}, 1, "", "Give --replace",
         [](const GameFolder& game) { EXPECT_FALSE(game.exists("Scenario/Autoscripts/3BoB.txt")); }, downloadScenario},
        {"an install that replaces", {"--install", "bob.zip", "--replace"}, 0, "", "Installed bob.zip",
         [](const GameFolder& game) { EXPECT_EQ(game.read("Scenario/Common/campaign.txt"), "BoB"); }, downloadScenario},
        {"a dry run of an install", {"--install", "bob.zip", "--dry-run", "--replace"}, 0,
         "  Scripts that would appear (1):\n    3BoB.txt\n", "", [](const GameFolder&) {}, downloadScenario},
        {"--replace without an install", {"--clean-up", "--replace"}, 2, "", "--replace goes only with --install"},
        {"a dry run of what changes nothing", {"--fly", "--dry-run"}, 2, "", "--dry-run goes only with --clean-up"},
        {"JSON of a change without a dry run", {"--load", "43W.txt", "--json"}, 2, "", "only together with --dry-run"},
        {"a received script whose folder cannot be listed", {"--receive-script", "41Bulge.txt"}, 1, "",
         "could not be listed", [](const GameFolder&) {},
         [](const GameFolder& game) {
             // A file where the script folder should be makes the received script fail with "could
             // not be listed".
             game.remove("Scenario/Autoscripts");
             game.write("Scenario/Autoscripts", "a file, not a folder");
         }},
        {"a load whose script names a folder that cannot be read", {"--load", "4Overlord.txt"}, 1, "",
         "Common\": Permission denied",
         [](const GameFolder& game) {
             // The mypic check and the record check show that no clean-up ran and the record still
             // names the demo's script.
             EXPECT_TRUE(game.exists("mypic")) << "the folder was cleaned up";
             // The record keeps its first line when the load stops at the folder it cannot read.
             EXPECT_EQ(game.read(record), "3Channel.txt\r\n\r\n");
         },
         [](const GameFolder&) {}, Unreadable{"Scenario/Common", fs::perms::none}},
        {"a clean-up of a game folder that cannot be listed", {"--clean-up"}, 1, "", "Permission denied",
         [](const GameFolder& game) {
             // With the read bit removed from the game folder itself, the clean-up cannot list it
             // and fails with "Permission denied", yet mypic stays.
             EXPECT_TRUE(game.exists("mypic"));
             // The record still names the demo's script after the failure.
             EXPECT_EQ(game.read(record), "3Channel.txt\r\n\r\n") << "the record was emptied";
         },
         [](const GameFolder&) {}, Unreadable{"", fs::perms::owner_write | fs::perms::owner_exec}},
        {"a status beside an undo area dropped earlier", {"--status"}, 0, "undo: \n", "", [](const GameFolder&) {},
         [](const GameFolder& game) { game.write(".velk-undo-dropped-x/kept/eaw.ini", "dropped"); }},
        {"a load whose secret is damaged", {"--load", "4Overlord.txt"}, 1, "", "holds 31 bytes, not 32: it is damaged",
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("mypic")) << "the folder was changed without an undo"; },
         [](const GameFolder&) {}, {},
         [](const GameFolder& settings) { settings.write("velk-manager/secret", std::string(31, 's')); }},
        {"a load whose secret cannot be made", {"--load", "4Overlord.txt"}, 1, "",
         "Making the secret that seals the undo records",
         [](const GameFolder& game) { EXPECT_TRUE(game.exists("mypic")) << "the folder was changed without an undo"; },
         [](const GameFolder&) {}, {}, [](const GameFolder& settings) { settings.write("velk-manager", "a file"); }},
        {"launch settings, none kept", {"--launch-settings"}, 0, "wine: \ndll-overrides: \n", ""},
        {"launch settings kept", {"--launch-settings", "--dll-override", "ddraw=n,b", "--wine-env", "A=1", "--wine-env", "B=2"},
         0, "dll-overrides: ddraw=n,b\nenvironment: A=1\nenvironment: B=2\n", ""},
        {"launch settings that cannot be used", {"--launch-settings", "--wine", "wine"}, 1, "", "absolute path"},
        {"a launch setting without its operation", {"--status", "--wine-env", "A=1"}, 2, "",
         "--wine-env goes only with --launch-settings"},
        {"the status where the record's folder cannot be read", {"--status"}, 1, "script: \n",
         "Loaded.txt\": Permission denied", [](const GameFolder&) {}, [](const GameFolder&) {},
         Unreadable{"Scenario/Autoscripts", fs::perms::none}},
    };
    // Checked once for all cases. An empty result means the cases with an unreadable folder can
    // run.
    const std::string noOrdinaryUser = whyNoOrdinaryUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When root cannot switch user, these cases are skipped with the reason printed, not
        // failed. Root would read the folder regardless of its permissions.
        if (c.unreadable && !noOrdinaryUser.empty()) {
            std::cout << "Skipped \"" << c.name << "\": " << noOrdinaryUser << '\n';
            continue;
        }
        // A temporary folder serves as the player's settings folder for this one case.
        GameFolder settings;
        if (c.prepareSettings)
            c.prepareSettings(settings);
        // Done after prepareSettings, so files written there also belong to the user the program
        // runs as. This changes nothing unless the tests run as root.
        handToOrdinaryUser(settings.path());
        // A demo game folder that includes a load record.
        GameFolder game({.loadRecord = true});
        // Preparation runs before the snapshots, so its changes are part of the state a dry run or
        // usage error must leave untouched.
        c.prepare(game);
        // The snapshot is the baseline that usage errors and dry runs are held to.
        const auto before = game.snapshot();
        const std::set<std::string> entriesBefore = entriesOf(game.path());
        // Ownership changes first, because the permission bits below are owner bits: they take
        // effect only once the program's user owns the folder.
        if (c.unreadable) {
            handToOrdinaryUser(game.path());
            // Withdrawn only now, so the snapshots above could still read the folder.
            fs::permissions(game / c.unreadable->folder, c.unreadable->permissions);
        }
        // --game always comes first and the case's arguments follow. The game folder is also the
        // working folder.
        const Finished run = velkManager(Strings{"--game", QString::fromStdString(game.path().string())} + c.arguments,
                                         game.path(), c.unreadable.has_value(), settings.path());
        // Full owner permissions are restored at once, so the checks below and the folder's
        // removal can read it.
        if (c.unreadable)
            fs::permissions(game / c.unreadable->folder, fs::perms::owner_all);

        // The error output is printed with a wrong status, as it usually says why.
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_TRUE(has(run.out, c.out)) << run.out;
        EXPECT_TRUE(has(run.err, c.err)) << run.err;
        // A usage error (status 2) or a dry run must leave every file as it was, content included.
        if (c.status == 2 || c.arguments.contains("--dry-run")) {
            EXPECT_EQ(game.snapshot(), before) << "a usage error or a dry run changes nothing";
        }
        // A run that only reads must also make or remove no entry and write nothing to the
        // settings folder.
        if (onlyReads(c.arguments)) {
            EXPECT_EQ(entriesOf(game.path()), entriesBefore) << "a reading command made or removed a file";
            EXPECT_TRUE(fs::is_empty(settings.path())) << "a reading command wrote the player's settings";
        }
        // Each case's own check runs last, after the shared expectations.
        c.check(game);
    }
}

// Each document holds the fields its documentation names, with their JSON types.
TEST(CommandLineRun, JsonDocumentsHaveTheirDocumentedShape)
{
    // fields are checked at the top level of the document. insideFields are checked in the object
    // named by inside, and bytes is a part of the output text.
    const struct {
        QStringList arguments;
        std::map<QString, QJsonValue::Type> fields;
        QString inside;
        std::map<QString, QJsonValue::Type> insideFields;
        std::string bytes; // a part of the document: a name that is not UTF-8, percent-escaped
    } cases[] = {
        {{"--status", "--json"},
         {{"status", QJsonValue::Object}, {"statusBytes", QJsonValue::Object}},
         "status",
         {{"script", QJsonValue::String}, {"date-set", QJsonValue::String}, {"music", QJsonValue::String},
          {"allied-fighter", QJsonValue::String}, {"axis-fighter", QJsonValue::String},
          {"allied-bomber", QJsonValue::String}, {"axis-bomber", QJsonValue::String},
          {"groundstart", QJsonValue::String}, {"no-ai", QJsonValue::String}, {"undo", QJsonValue::String},
          {"original-eaw.exe", QJsonValue::String}},
         "\"script\": \"3%FF%25.txt\""},
        {{"--list", "scripts", "--json"},
         {{"kind", QJsonValue::String}, {"names", QJsonValue::Array}, {"namesBytes", QJsonValue::Array}}, {}, {},
         "\"3%FF%25.txt\""},
        {{"--load", "4Overlord.txt", "--dry-run", "--json"},
         {{"plan", QJsonValue::Object}},
         "plan",
         {{"summary", QJsonValue::String}, {"removed", QJsonValue::Array}, {"removedBytes", QJsonValue::Array},
          {"added", QJsonValue::Array}, {"replaced", QJsonValue::Array}, {"overridden", QJsonValue::Array},
          {"patches", QJsonValue::Array}, {"renamed", QJsonValue::Array}, {"rewritten", QJsonValue::Array},
          {"sourceFolders", QJsonValue::Double}},
         "\"r\xC3\xA9sum\xC3\xA9%E9.txt\""},
    };
    // One folder serves all three cases, since none of them changes it: status and list only read,
    // and the load is a dry run.
    GameFolder game({.loadRecord = true});
    // Names that are not UTF-8; removed at the end, as QTemporaryDir cannot.
    game.write("Scenario/Autoscripts/3\xFF%.txt", "Common\r\n");
    // Valid UTF-8 followed by one byte that is not. Traced: the valid characters stay as they are,
    // and the byte is expected as "%E9", as in the plan's case above. Being a file the clean-up
    // takes, it appears in the plan.
    game.write("r\xC3\xA9sum\xC3\xA9\xE9.txt", "a file the clean-up takes");
    // The record names the script with the invalid byte. Traced: 0xFF becomes "%FF" and '%' itself
    // becomes "%25", which gives "3%FF%25.txt" in the status.
    game.write(record, "3\xFF%.txt\r\n\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Finished run =
            velkManager(QStringList{"--game", QString::fromStdString(game.path().string())} + c.arguments, game.path());
        ASSERT_EQ(run.status, 0) << run.err;
        QJsonParseError error;
        // A parse failure leaves an empty object. The assert on the error below stops the case
        // before any field is checked.
        const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
        std::map<QString, QJsonValue::Type> fields = c.fields;
        // Every document also has these four fields, whatever the operation. None of the cases
        // lists them itself, so insert adds all four.
        fields.insert({{"version", QJsonValue::Double}, {"operation", QJsonValue::String}, {"ok", QJsonValue::Bool},
                       {"reports", QJsonValue::Array}});
        for (const auto& [field, type] : fields)
            EXPECT_EQ(document.value(field).type(), type) << field.toStdString();
        // Every document's version is 1.
        EXPECT_EQ(document.value("version").toInt(), 1);
        // The list case names no inner object and checks no inner fields, so this loop does
        // nothing for it.
        for (const auto& [field, type] : c.insideFields)
            EXPECT_EQ(document.value(c.inside).toObject().value(field).type(), type) << field.toStdString();
        EXPECT_TRUE(has(run.out, c.bytes)) << run.out;
    }
    game.remove("Scenario/Autoscripts/3\xFF%.txt");
    game.remove("r\xC3\xA9sum\xC3\xA9\xE9.txt");
}

TEST(CommandLineRun, OutsideAGameFolderEveryOperationIsRefusedWithWhatIsTrue)
{
    // A folder holding the player's own files but no eaw.exe. It is the working folder of each
    // run.
    GameFolder home;
    home.write("notes.txt", "mine");
    home.write("mypic", "mine");
    // A path inside that folder that is never created.
    const QString missing = QString::fromStdString((home / "missing").string());
    const struct {
        const char* name;
        QStringList arguments;
        std::string err;
        std::string notSaid;
    } cases[] = {
        {"a change in the working directory", {"--clean-up"},
         "is not a game folder: it holds no eaw.exe. Nothing was changed;", ""},
        {"the status of the working directory", {"--status"},
         "is not a game folder: it holds no eaw.exe. --status reads only a game folder;", "changed"},
        {"a list of the working directory", {"--list", "scripts"}, "--list reads only a game folder;", "changed"},
        {"a change of a missing folder", {"--game", missing, "--music", "Swing"},
         "missing\" does not exist. Nothing was changed;", "eaw.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No --game is given except in the last case, so the program takes the working folder.
        const Finished run = velkManager(c.arguments, home.path());
        // Every case is refused with status 1, not with a usage error.
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_TRUE(has(run.err, c.err)) << run.err;
        // notSaid guards against claims that would be false here. A read-only operation must not
        // speak of changes, and a missing folder must not be said to lack eaw.exe.
        if (!c.notSaid.empty()) {
            EXPECT_FALSE(has(run.err, c.notSaid)) << run.err;
        }
    }
    // After all the runs, the folder's files are untouched and the missing path was not created.
    EXPECT_EQ(home.read("notes.txt"), "mine");
    EXPECT_TRUE(home.exists("mypic"));
    EXPECT_FALSE(home.exists("missing"));
}

TEST(CommandLineRun, UndoAndTheOriginalExecutable)
{
    // The steps run in sequence on one folder, each building on the state left by the one before.
    GameFolder game({.loadRecord = true});
    const auto before = game.snapshot();
    const std::string original = game.read("eaw.exe");
    const QStringList atGame{"--game", QString::fromStdString(game.path().string())};
    // Each run targets the game folder and works in it.
    const auto run = [&](const QStringList& arguments) { return velkManager(atGame + arguments, game.path()); };

    // Before any change, no original eaw.exe has been kept, so restoring is refused.
    EXPECT_EQ(run({"--restore-exe"}).status, 1) << "nothing kept before eaw.exe was changed";
    ASSERT_EQ(run({"--load", "4Overlord.txt"}).status, 0);
    ASSERT_NE(game.read("eaw.exe"), original);
    const Finished undone = run({"--undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    // After the undo, every file, content included, matches the snapshot taken before the load.
    EXPECT_EQ(game.snapshot(), before) << "the load was undone exactly";
    // Only the message is checked here, not the exit status.
    EXPECT_TRUE(has(run({"--undo"}).err, "nothing to undo"));

    // The owner execute bit is added so that the end of this section can check that restoring
    // keeps it.
    fs::permissions(game / "eaw.exe", fs::perms::owner_exec, fs::perm_options::add);
    ASSERT_EQ(run({"--load", "4Overlord.txt"}).status, 0);
    EXPECT_TRUE(has(run({"--status"}).out, "undo: load of 4Overlord.txt\noriginal-eaw.exe: kept\n"));
    // The second load replaces the undo area of the first one.
    ASSERT_EQ(run({"--load", "44W.txt"}).status, 0);
    // The first load's area, dropped by the second, goes in the background; the second's stays.
    const auto droppedArea = [&] {
        return std::ranges::any_of(fs::directory_iterator(game.path()), [](const fs::directory_entry& entry) {
            return entry.path().filename().string().starts_with(".velk-undo-dropped-");
        });
    };
    // The dropped area is removed in the background, so the check waits for it, in 20 ms steps for
    // up to 10 seconds.
    for (QDeadlineTimer deadline(10000); droppedArea() && !deadline.hasExpired();)
        QThread::msleep(20);
    EXPECT_FALSE(droppedArea());
    EXPECT_TRUE(game.exists(".velk-undo/manifest"));
    // Two loads have patched eaw.exe by now; restoring must bring back the original bytes, not
    // just the state before the last patch.
    EXPECT_EQ(run({"--restore-exe"}).status, 0);
    EXPECT_EQ(game.read("eaw.exe"), original) << "the original came back over two patches";
    EXPECT_NE(fs::status(game / "eaw.exe").permissions() & fs::perms::owner_exec, fs::perms::none) << "and stays executable";

    // A copy without the player's seal (a lost secret, or a download) is set aside and told, and
    // eaw.exe is not patched until the player says which file is the original.
    game.remove("Scenario/.velk-original/eaw.exe.seal");
    // What eaw.exe holds after the restore, which the load below must leave as it is.
    const std::string patched = game.read("eaw.exe");
    // With the seal removed, the kept copy no longer counts as the player's original, and the load
    // is refused with status 1.
    const Finished planted = run({"--load", "4Overlord.txt"});
    EXPECT_EQ(planted.status, 1);
    EXPECT_TRUE(has(planted.err, "set aside")) << planted.err;
    EXPECT_EQ(game.read("eaw.exe"), patched) << "a patched eaw.exe would have been kept as the original";
    // With the copy set aside, no original is known, and restoring is refused.
    EXPECT_TRUE(has(run({"--restore-exe"}).err, "not known"));
    const Finished status = run({"--status"});
    EXPECT_TRUE(has(status.out, "original-eaw.exe: not known")) << status.out;
    std::string aside;
    // The set-aside copy is found by its name's prefix; if several matched, the last one listed
    // would be used.
    for (const auto& entry : fs::directory_iterator(game / "Scenario"))
        if (entry.path().filename().string().starts_with(".velk-original-foreign-"))
            aside = entry.path().filename().string();
    // Without --yes, --adopt only describes the copy; its size, as shown, must match the
    // original's.
    const Finished shown = run({"--adopt", QString::fromStdString(aside)});
    EXPECT_TRUE(has(shown.out, std::to_string(original.size()) + " bytes, SHA-256 ")) << shown.out << shown.err;
    // With --yes, the copy becomes the original again, so the restore that follows succeeds.
    ASSERT_EQ(run({"--adopt", QString::fromStdString(aside), "--yes"}).status, 0);
    EXPECT_EQ(run({"--restore-exe"}).status, 0);
    EXPECT_EQ(game.read("eaw.exe"), original);

    // A kept original whose content no longer matches its seal is refused by name when restoring.
    game.write("Scenario/.velk-original/eaw.exe", "damaged");
    const Finished refused = run({"--restore-exe"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(has(refused.err, "seal")) << refused.err;
}

TEST(CommandLineRun, OutputThatCannotBeWrittenIsAFailure)
{
    GameFolder game({.loadRecord = true});
    const QString folder = QString::fromStdString(game.path().string());
    // "--list scripts" is split at the space into two arguments.
    for (const char* operation : {"--status", "--list scripts"}) {
        SCOPED_TRACE(operation);
        // A stream without a buffer fails every write, as standard output on a full disk does.
        std::ostream unwritable(nullptr);
        std::ostringstream err;
        // runCommandLine is handed the whole argument list, the program's own name first.
        const QStringList arguments =
            QStringList{QStringLiteral("velk-manager"), QStringLiteral("--game"), folder} + QString::fromLatin1(operation).split(u' ');
        // Runs in this process, with the real file system and streams given by the test. Refused
        // is the outcome expected when the output cannot be written.
        RealFileSystem files;
        EXPECT_EQ(runCommandLine(arguments, unwritable, err, files), Refused);
        EXPECT_TRUE(has(err.str(), "could not be written")) << err.str();
    }
    // Help and version are checked as separate processes whose standard output is a device where
    // every write fails for lack of space. Each must then exit with status 1.
    for (const char* answer : {"--help", "--version"}) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(VELK_MANAGER), {QString::fromLatin1(answer)});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1) << answer;
    }
}

TEST(CommandLineRun, AChangeWhoseUndoRecordStaysUnfinishedIsAFailure)
{
    // The mark that a change is running cannot be removed once the change is done.
    class MarkStays : public RealFileSystem {
    public:
        // Only the mark named "running" fails to be removed; every other file is removed as usual.
        void removeFile(const fs::path& file) override
        {
            if (file.filename() == "running")
                throw FileError(Problem{file, "Deleting", "injected failure"});
            RealFileSystem::removeFile(file);
        }
    };
    // Default demo options, so this folder has no load record.
    GameFolder game(DemoOptions{});
    MarkStays files;
    std::ostringstream out;
    std::ostringstream err;
    // An AI combination is a change, so it goes through the running mark that cannot be removed.
    const QStringList arguments{"velk-manager", "--game", QString::fromStdString(game.path().string()), "--ai", "01052026"};
    // The change itself may be done, but the run is a failure because its undo record stays
    // unfinished.
    EXPECT_EQ(runCommandLine(arguments, out, err, files), Refused);
    EXPECT_TRUE(has(err.str(), "undo record of this change could not be completed")) << err.str();
}

TEST(CommandLineRun, CheckTellsTheStoresProblemsByExitStatusAndAsJson)
{
    // The seven kinds of problem. Every one of them appears in the JSON, with a count of 0 when
    // nothing of that kind is found.
    const std::vector<std::string> kinds{"date-sets",         "letter-case",  "music-sets",    "patch-files",
                                         "patch-files-twice", "script-lines", "season-scripts"};
    const struct {
        const char* name;
        std::function<void(const GameFolder&)> breakIt;
        int status;
        // The count of each kind found; every other kind counts 0.
        std::map<std::string, int> counts;
        std::string text; // a part of the plain output
    } cases[] = {
        {"the demo store", [](const GameFolder&) {}, 0, {}, "No problems found"},
        {"a missing season script and a name in two letter cases",
         [](const GameFolder& game) {
             // Removing this season's script gives a missing season script.
             game.remove("Scenario/Autoscripts/43S.txt");
             // A second name for a map file, differing only in letter case, which is counted once
             // under letter-case.
             game.write("Scenario/Maps/Winter/SNOW.pcx", "other");
         },
         1, {{"season-scripts", 1}, {"letter-case", 1}},
         "Season scripts missing (season-scripts): 1\n  Scenario/Autoscripts/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game({.loadRecord = true});
        c.breakIt(game);
        const QStringList atGame{"--game", QString::fromStdString(game.path().string()), "--check"};

        // The same folder is checked twice, as plain text and as JSON, and both runs must give the
        // same exit status.
        const Finished text = velkManager(atGame, game.path());
        EXPECT_EQ(text.status, c.status) << text.err;
        EXPECT_TRUE(has(text.out, c.text)) << text.out;

        const Finished json = velkManager(atGame + QStringList{"--json"}, game.path());
        EXPECT_EQ(json.status, c.status) << json.err;
        QJsonParseError error;
        const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
        // QJsonObject keeps its keys sorted, so this is the complete set of top-level fields, in
        // alphabetical order.
        EXPECT_EQ(document.keys(), (QStringList{"ok", "operation", "problems", "reports", "version"}));
        EXPECT_EQ(document.value("version").toInt(), 1);
        // ok is true exactly when the check found nothing, that is, when the status is 0.
        EXPECT_EQ(document.value("ok").toBool(false), c.status == 0);
        const QJsonObject problems = document.value("problems").toObject();
        ASSERT_EQ(problems.size(), qsizetype(kinds.size()));
        for (const std::string& kind : kinds) {
            SCOPED_TRACE(kind);
            const QJsonObject found = problems.value(QString::fromStdString(kind)).toObject();
            EXPECT_EQ(found.keys(), (QStringList{"count", "first"}));
            const auto expected = c.counts.find(kind);
            // toInt(-1) makes a missing or non-numeric count fail the comparison, instead of
            // reading as 0.
            EXPECT_EQ(found.value("count").toInt(-1), expected == c.counts.end() ? 0 : expected->second);
            const QJsonArray first = found.value("first").toArray();
            // In these cases, every problem found is listed under first.
            EXPECT_EQ(first.size(), found.value("count").toInt(-1));
            for (const QJsonValue& problem : first) {
                EXPECT_EQ(problem.toObject().keys(), (QStringList{"file", "reason"}));
                // Files are named relative to the game folder, inside its Scenario folder.
                EXPECT_TRUE(problem.toObject().value("file").toString().startsWith("Scenario/"));
                EXPECT_FALSE(problem.toObject().value("reason").toString().isEmpty());
            }
        }
    }
}

TEST(CommandLineRun, FindGamesListsTheGamesOfAStandInHomeAndWritesNothing)
{
    // A temporary folder holding a home with a Wine prefix, and a separate folder given by name.
    GameFolder place;
    // This game has a scenario store, because its Scenario/Autoscripts folder exists.
    place.write("home/.wine/drive_c/EAW/eaw.exe", "MZ");
    place.makeFolder("home/.wine/drive_c/EAW/Scenario/Autoscripts");
    // An upper-case EAW.EXE is still found, and this game has no scenario store.
    place.write("named/Eaw2/EAW.EXE", "MZ");
    // Each game found is printed as its folder, a tab, its store state and a newline.
    const std::string wineGame = (place / "home/.wine/drive_c/EAW").string() + "\tscenario store\n";
    const std::string namedGame = (place / "named/Eaw2").string() + "\tno scenario store\n";
    const QString named = QString::fromStdString((place / "named").string());
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"the home's prefixes", {"--find-games"}, 0, wineGame, ""},
        {"and a named folder, sorted", {"--find-games", named}, 0, wineGame + namedGame, ""},
        {"as JSON", {"--find-games", "--json"}, 0, "\"scenarioStore\": true", ""},
        {"a named folder that is not there", {"--find-games", "missing"}, 1, wineGame, "missing\": this is not a folder"},
        {"with a game folder", {"--find-games", "--game", named}, 2, "", "not --game"},
    };
    // The folder's names before any run; the runs must add or remove none.
    const std::set<std::string> before = entriesOf(place.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder settings;
        // The made-up home replaces HOME, so only its prefix is searched besides any named folder.
        const Finished run = velkManager(c.arguments, place.path(), false, settings.path(), place / "home");
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_TRUE(has(run.out, c.out)) << run.out;
        EXPECT_TRUE(has(run.err, c.err)) << run.err;
        // Finding games writes none of the player's settings.
        EXPECT_TRUE(fs::is_empty(settings.path()));
    }
    // After all the runs, nothing was made or removed in the searched folders.
    EXPECT_EQ(entriesOf(place.path()), before);
}
