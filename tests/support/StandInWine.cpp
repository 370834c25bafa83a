/*
 * Puts an executable shell script named wine in a temporary folder ahead of the old PATH for the
 * object's lifetime, and restores PATH when destroyed; makeLaunchableGame writes the files that
 * the launcher looks for.
 */
#include "support/StandInWine.h"

#include <QtGlobal>

namespace fs = std::filesystem;

StandInWine::StandInWine(const std::string& script) : oldPath_(qgetenv("PATH"))
{
    tools_.write("wine", "#!/bin/sh\n" + script + "\n");
    // owner_all replaces the permissions that writing left, so the script can be executed.
    fs::permissions(tools_ / "wine", fs::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(tools_.path().string()) + ":" + oldPath_);
}

StandInWine::~StandInWine()
{
    qputenv("PATH", oldPath_);
}

fs::path makeLaunchableGame(const GameFolder& root, const std::string& relative)
{
    // An empty relative path makes the root itself the game.
    const std::string below = relative.empty() ? "" : relative + "/";
    root.write(below + "eaw.exe", "stand-in");
    root.makeFolder(below + "Scenario/Autoscripts");
    return relative.empty() ? root.path() : root / relative;
}
