#pragma once

#include <QLockFile>

#include <filesystem>

// Keeps other processes (a second window, the command line) from changing the game folder while
// this one does: the lock file ".velk-lock" of the game folder, which a holder that crashed does
// not keep.
class ChangeLock {
public:
    explicit ChangeLock(const std::filesystem::path& gameFolder);

    // False when another process holds the lock.
    bool acquired() const { return acquired_; }

private:
    QLockFile lock_;
    bool acquired_;
};
