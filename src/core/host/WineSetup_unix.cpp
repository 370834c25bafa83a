/*
 * Opens the file that receives Wine's output, refusing any path that could make the program write
 * outside the game folder. Links in the folders are resolved first and checked against the game
 * folder. The file is then opened without following a link and checked through its open
 * descriptor, and only after that is it emptied.
 */
#include "core/host/WineSetup.h"

#include "core/files/Locate.h"
#include "core/base/Problem.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool liesWithin(const fs::path& inner, const fs::path& outer)
{
    // Compares whole path components, so /g/eaw2 does not lie within /g/eaw even though its text
    // starts with it.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

std::string lastError()
{
    return std::generic_category().message(errno);
}

} // namespace

FileDescriptor::~FileDescriptor()
{
    // A moved-from descriptor holds -1 and is not closed.
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

WineLog openWineLog(const fs::path& gameFolder)
{
    // Opened on the disk as it is, for a process of its own that writes it.
    RealFileSystem disk;
    const fs::path file = locate(disk, gameFolder, "Scenario\\Autoscripts\\Wine.log");
    const auto refuse = [&file](const std::string& reason) {
        throw FileError(Problem{file, "Opening Wine's log", reason});
    };
    std::error_code error;
    const fs::path game = fs::canonical(gameFolder, error);
    if (error)
        refuse("the game folder cannot be found (" + error.message() + ")");
    const fs::path folder = fs::canonical(file.parent_path(), error);
    if (error)
        refuse("its folder cannot be found (" + error.message() + ")");
    if (!liesWithin(folder, game))
        refuse("its folder lies outside the game folder");

    // Non-blocking, so that a FIFO planted under the name cannot hold the program up before it is refused.
    FileDescriptor log(::open((folder / file.filename()).c_str(),
                              O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a symbolic link.
    if (log.get() < 0)
        refuse(errno == ELOOP ? "a link lies under its name" : lastError());
    struct stat status {};
    if (::fstat(log.get(), &status) != 0)
        refuse(lastError());
    if (!S_ISREG(status.st_mode))
        refuse("this is not a regular file");
    if (status.st_nlink > 1)
        refuse("the file has other names (hard links), which may lie outside the game folder");
    // Emptying comes after the checks, so no file reached through another name is cut. Setting the
    // flags to O_APPEND alone clears O_NONBLOCK for the writes that follow.
    if (::ftruncate(log.get(), 0) != 0 || ::fcntl(log.get(), F_SETFL, O_APPEND) != 0)
        refuse(lastError());
    return {folder / file.filename(), std::move(log)};
}
