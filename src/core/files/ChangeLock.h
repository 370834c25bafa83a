#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

// Keeps other processes (a second window, the command line) from changing the game folder while
// this one does: the lock file ".velk-lock" of the game folder, which a holder that crashed does
// not keep, and which is removed as its holder lets go.
class ChangeLock {
public:
    // Held for a change; only tested for a preview, which changes nothing and must not keep
    // another process waiting.
    enum class Use { Hold, Test };

    explicit ChangeLock(const std::filesystem::path& gameFolder, Use use = Use::Hold);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    // Held, or for a test, free: no other process changes the folder now.
    bool acquired() const { return held_ != nullptr || free_; }
    // Not taken: the game of the folder runs.
    bool gameRunning() const { return gameRunning_; }
    // Why the lock file could not be used; none when the lock was acquired or another process
    // holds it.
    const std::error_code& failure() const { return failure_; }

private:
    struct Held;
    std::unique_ptr<Held> held_;
    bool free_ = false;
    bool gameRunning_ = false;
    std::error_code failure_;
};
