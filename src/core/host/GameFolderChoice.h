#pragma once

#include "core/files/FileSystem.h"
#include "core/host/FolderChooser.h"
#include "core/base/ProblemReporter.h"

#include <filesystem>
#include <optional>
#include <vector>

// The game folders used last, kept in the player's own settings: the one thing the program keeps
// outside the game folder.
class RememberedGameFolder {
public:
    static constexpr std::size_t kept = 5;

    virtual ~RememberedGameFolder() = default;
    // The last one used first; at most `kept`.
    virtual std::vector<std::filesystem::path> recent() const = 0;
    // Puts `folder` first.
    virtual void remember(const std::filesystem::path& folder) = 0;

    std::optional<std::filesystem::path> last() const;
};

// The folder of the player's own settings, "velk-manager" in the configuration folder; empty when
// there is none to be had, or only a relative one, which would lie in the working directory.
std::filesystem::path playerSettingsFolder();

// Through QSettings, in the player's settings folder.
class SettingsGameFolder : public RememberedGameFolder {
public:
    std::vector<std::filesystem::path> recent() const override;
    void remember(const std::filesystem::path& folder) override;
};

// `used` first, then the folders of `recent` other than it, at most RememberedGameFolder::kept.
std::vector<std::filesystem::path> withFirst(const std::filesystem::path& used,
                                             const std::vector<std::filesystem::path>& recent);

// Where the folder the program starts on comes from: the player named it, or it is the working
// folder, which is the home folder when the desktop menu starts the program.
enum class StartFolder { Named, Working };

// The game folder to open: `start` when it is one; else, started in a working folder that is none,
// the last game folder used while it still is one, without a question. Otherwise the player is
// told why and asked, offered the last game folder used, and asked again until the choice is a
// game folder. None when the player cancels: then the player was told, and no window that changes
// files may open.
std::optional<std::filesystem::path> settleGameFolder(FileSystem& files, const std::filesystem::path& start,
                                                      StartFolder from, FolderChooser& chooser,
                                                      RememberedGameFolder& remembered, ProblemReporter& reporter);
