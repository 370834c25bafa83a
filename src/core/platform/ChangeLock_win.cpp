/*
 * Takes the game folder's ".velk-lock" file through QLockFile without waiting: a real use keeps it
 * held until the object is destroyed, and a test only records that it was free. Only permission
 * and unknown errors become a failure, so a lock that another process holds leaves failure empty.
 */
#include "core/platform/ChangeLock.h"

#include <QLockFile>
#include <QString>

struct ChangeLock::Held {
    QLockFile lock;
    explicit Held(const std::filesystem::path& file) : lock(QString::fromStdWString(file.wstring())) {}
};

ChangeLock::ChangeLock(const std::filesystem::path& gameFolder, Use use)
{
    auto held = std::make_unique<Held>(gameFolder / ".velk-lock");
    if (held->lock.tryLock(0)) {
        // A test lets go at once: the lock file is there only for that moment.
        if (use == Use::Test)
            free_ = true;
        else
            held_ = std::move(held);
        return;
    }
    if (held->lock.error() == QLockFile::PermissionError)
        failure_ = std::make_error_code(std::errc::permission_denied);
    else if (held->lock.error() == QLockFile::UnknownError)
        failure_ = std::make_error_code(std::errc::io_error);
}

ChangeLock::~ChangeLock() = default;
