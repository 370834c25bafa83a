#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Asks the player for a folder, starting at `offered`; none when the player cancels.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    virtual std::optional<std::filesystem::path> choose(const std::filesystem::path& offered,
                                                        const std::string& question) = 0;
};
