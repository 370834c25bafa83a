#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>

// The player's settings in a folder of the test's own for the life of the object.
class PlayersSettingsIn {
public:
    explicit PlayersSettingsIn(const std::filesystem::path& folder) : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.string()));
    }
    ~PlayersSettingsIn()
    {
        if (previous_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previous_);
    }
    PlayersSettingsIn(const PlayersSettingsIn&) = delete;
    PlayersSettingsIn& operator=(const PlayersSettingsIn&) = delete;

private:
    QByteArray previous_;
};
