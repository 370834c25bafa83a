#pragma once

#include "support/GameFolder.h"

#include <QByteArray>

#include <string>

// A shell script named "wine", first on PATH for the life of the object.
class StandInWine {
public:
    explicit StandInWine(const std::string& script);
    ~StandInWine();
    StandInWine(const StandInWine&) = delete;
    StandInWine& operator=(const StandInWine&) = delete;

private:
    GameFolder tools_;
    QByteArray oldPath_;
};

// Makes `relative` below `root` a game folder that the launcher accepts: an eaw.exe and the script
// folder that receives Wine's log. Returns its path.
std::filesystem::path makeLaunchableGame(const GameFolder& root, const std::string& relative = "");
