#include "core/files/ChangeLock.h"

#include "core/files/GameProcesses.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

// The lock is the open file's own, so it ends with the process that holds it, and it works on a
// folder of any name (a Qt lock file needs the name as Unicode text).
struct ChangeLock::Held {
    int descriptor;
    std::filesystem::path file;

    Held(int openDescriptor, std::filesystem::path lockFile) : descriptor(openDescriptor), file(std::move(lockFile)) {}
    ~Held()
    {
        ::unlink(file.c_str());
        ::close(descriptor);
    }
};

namespace {

// Whether no process holds the lock, tested without creating or removing anything: what holding
// it would settle (a stray entry under its name) is no holder either.
bool isFree(const std::filesystem::path& file, std::error_code& failure)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO)
            return true;
        failure.assign(errno, std::generic_category());
        return false;
    }
    struct stat opened {};
    bool unheld = false;
    if (::fstat(descriptor, &opened) != 0)
        failure.assign(errno, std::generic_category());
    else if (S_ISDIR(opened.st_mode)) {
        // Holding the lock removes an empty folder under its name, and fails on one that holds files.
        std::error_code unreadable;
        unheld = std::filesystem::is_empty(file, unreadable) && !unreadable;
        if (!unheld)
            failure = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(opened.st_mode) || ::flock(descriptor, LOCK_SH | LOCK_NB) == 0)
        unheld = true;
    else if (errno != EWOULDBLOCK)
        failure.assign(errno, std::generic_category());
    ::close(descriptor);
    return unheld;
}

} // namespace

ChangeLock::ChangeLock(const std::filesystem::path& gameFolder, Use use)
{
    const std::filesystem::path file = gameFolder / ".velk-lock";
    // A running game holds the folder too, though it takes no lock; a preview changes nothing.
    if (use == Use::Hold && gameRunsFrom(gameFolder)) {
        gameRunning_ = true;
        return;
    }
    if (use == Use::Test) {
        free_ = isFree(file, failure_);
        return;
    }
    // Each round that fails settles something: a stray entry removed, or a holder that let go.
    for (int round = 0; round < 3; ++round) {
        const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (descriptor < 0) {
            // A link or a socket planted under the lock's name is removed, never followed; so is
            // an empty folder.
            const int error = errno;
            if (((error == ELOOP || error == ENXIO) && ::unlink(file.c_str()) == 0)
                || (error == EISDIR && ::rmdir(file.c_str()) == 0))
                continue;
            failure_.assign(error, std::generic_category());
            return;
        }
        struct stat opened {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            if (::unlink(file.c_str()) == 0)
                continue;
            failure_.assign(errno, std::generic_category());
            return;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error != EWOULDBLOCK)
                failure_.assign(error, std::generic_category());
            return;
        }
        // A holder removes the file as it lets go: a lock taken on a removed file holds nothing.
        struct stat named {};
        if (::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            held_ = std::make_unique<Held>(descriptor, file);
            return;
        }
        ::close(descriptor);
    }
    failure_ = std::make_error_code(std::errc::resource_unavailable_try_again);
}

ChangeLock::~ChangeLock() = default;
