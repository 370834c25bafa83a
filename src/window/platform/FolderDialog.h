#pragma once

#include "core/host/FolderChooser.h"

// Asks with the platform's folder chooser.
class FolderDialog : public FolderChooser {
public:
    std::optional<std::filesystem::path> choose(const std::filesystem::path& offered,
                                                const std::string& question) override;
};
