#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

// Keeps other processes (a second window, the command line) from changing the game folder while
// this one does: the lock file ".velk-lock" of the game folder, which a holder that crashed does
// not keep, and which is removed as its holder lets go.
class ChangeLock {
public:
    explicit ChangeLock(const std::filesystem::path& gameFolder);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    bool acquired() const { return held_ != nullptr; }
    // Why the lock file could not be used; none when the lock was acquired or another process
    // holds it.
    const std::error_code& failure() const { return failure_; }

private:
    struct Held;
    std::unique_ptr<Held> held_;
    std::error_code failure_;
};
