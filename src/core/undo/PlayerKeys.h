#pragma once

#include "core/files/FileSystem.h"
#include "core/undo/Seal.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The player's keys in the settings folder: the secret that every seal is made with, and for each
// game folder the number of its undo record that may be undone now. Both are written whole
// (temporary file, flush, rename) or not at all, and checked for their length when read: a lost
// or broken secret is told, never stood in for.
class PlayerKeys {
public:
    explicit PlayerKeys(std::filesystem::path folder);

    const std::filesystem::path& secretFile() const { return secret_; }
    // The seal; none while no secret has been made. Throws FileError when the secret is there but
    // cannot be read or is not one.
    std::optional<Seal> seal(FileSystem& files) const;
    // The seal for a change, the secret made first when there is none. Throws FileError naming
    // the settings file and why it cannot be made or read.
    Seal sealForChange(FileSystem& files) const;
    // The number of the game folder's undo record that may be undone; 0 before its first.
    // Throws FileError when it cannot be read.
    std::uint64_t undoableRecord(FileSystem& files, std::string_view folderIdentity) const;
    void setUndoableRecord(FileSystem& files, std::string_view folderIdentity, std::uint64_t number) const;

private:
    std::filesystem::path counterOf(std::string_view folderIdentity) const;

    std::filesystem::path folder_;
    std::filesystem::path secret_;
};
