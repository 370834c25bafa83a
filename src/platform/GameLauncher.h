#pragma once

#include <filesystem>

// Starts "eaw.exe" of the game folder as a separate process, in that folder, without waiting.
// Throws FileError when the game cannot be started.
class GameLauncher {
public:
    virtual ~GameLauncher() = default;
    virtual void launch(const std::filesystem::path& gameFolder) = 0;
};

// On Windows the executable itself, minimised; elsewhere through "wine" found on PATH.
class SystemGameLauncher : public GameLauncher {
public:
    void launch(const std::filesystem::path& gameFolder) override;
};
