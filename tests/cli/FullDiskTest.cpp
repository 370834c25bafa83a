// The command line on a real full disk: a small tmpfs, filled to the last byte.
#include "support/GameFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A tmpfs of its own, unmounted whatever the test does; mounting needs root with CAP_SYS_ADMIN,
// which a container usually withholds.
class SmallDisk {
public:
    SmallDisk()
    {
        if (!point_.isValid()) {
            why_ = "no temporary folder to mount on";
            return;
        }
        if (::mount("tmpfs", point_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=4m") != 0)
            why_ = std::strerror(errno);
    }
    ~SmallDisk()
    {
        // Detached, so that a file a failed test left open never keeps the mount.
        if (mounted())
            ::umount2(point_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    fs::path path() const { return point_.path().toStdString(); }

private:
    QTemporaryDir point_;
    std::string why_;
};

// Writes `file` until the disk refuses; the error the disk gave, or 0 when it never did.
int fillUntilRefused(const fs::path& file)
{
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        return errno;
    const std::array<char, 65536> block{};
    int error = 0;
    // Bounded, so that a disk larger than the small one is never filled.
    for (int written = 0; written < 1024 && error == 0; ++written) {
        if (::write(out, block.data(), block.size()) < 0)
            error = errno;
    }
    ::close(out);
    return error;
}

struct Finished {
    int status = -1;
    std::string err;
};

Finished velkManager(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELK_MANAGER), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

// A line said more than once, if any: a full disk fails every later write with the same words.
std::string repeatedLine(const std::string& text)
{
    std::set<std::string> said;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!said.insert(line).second)
            return line;
    }
    return {};
}

// The names of the files that differ, rather than every byte of the two folders.
std::vector<std::string> differing(const std::map<std::string, std::string>& now,
                                   const std::map<std::string, std::string>& before)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::ranges::set_symmetric_difference(now, before, std::back_inserter(files));
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.first);
    return names;
}

} // namespace

TEST(FullDisk, AChangeThatFailsForWantOfRoomKeepsTheUndoOfTheChangeBefore)
{
    const struct {
        const char* name;
        QStringList arguments;
        bool fails = true;
    } cases[] = {
        {"AI combination", {"--ai", "01052026"}},
        {"music", {"--music", "Swing"}},
        {"load", {"--load", "4Overlord.txt"}},
        // Nothing is left to remove, and the record says so already: no change, which needs no room.
        {"clean-up", {"--clean-up"}, false},
        {"online switch", {"--online", "--groundstart", "off"}},
    };
    const std::string playerFile = "mine.pcx";
    const std::string playerBytes = std::string("a player's picture\0\r\n", 21);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << disk.why() << "); it needs root with CAP_SYS_ADMIN";
        GameFolder game({.loadRecord = true}, disk.path());
        const QStringList atGame{"--game", QString::fromStdString(game.path().string())};
        game.write(playerFile, playerBytes);
        const auto before = game.snapshot();

        const Finished first = velkManager(atGame + QStringList{"--clean-up"});
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_FALSE(game.exists(playerFile)) << "the clean-up took the player's file";
        const fs::path filler = disk.path() / "filler";
        ASSERT_EQ(fillUntilRefused(filler), ENOSPC);

        const Finished change = velkManager(atGame + c.arguments);
        EXPECT_EQ(change.status != 0, c.fails) << "a change cannot complete on a full disk: " << change.err;
        EXPECT_EQ(repeatedLine(change.err), "") << change.err;

        fs::remove(filler);
        const Finished undone = velkManager(atGame + QStringList{"--undo"});
        EXPECT_EQ(undone.status, 0) << undone.err;
        EXPECT_EQ(game.read(playerFile), playerBytes);
        EXPECT_EQ(differing(game.snapshot(), before), std::vector<std::string>{})
            << "the undo put back what the clean-up took";
    }
}
