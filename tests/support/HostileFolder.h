#pragma once

#include "support/GameFolder.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>

// A demo game folder beside a folder that lies outside it, for planting what old tools and other
// players' downloads leave behind: links out, FIFOs, stale names.
struct HostileFolder {
    HostileFolder();
    // Removes what QTemporaryDir cannot: names that are not UTF-8, paths longer than the system takes.
    ~HostileFolder();

    // Every file outside holds this text, so that it shows wherever outside content ends up.
    static constexpr const char* outsideMarker = "OUTSIDE";

    // A symbolic link at `relative` in the game folder.
    void link(const std::string& relative, const std::filesystem::path& target) const;
    void fifo(const std::string& relative) const;
    // Folders `depth` deep below `relative`, each named by 255 letters: made from the folder above
    // each, as no path of the deepest could be.
    void deepFolders(const std::string& relative, int depth) const;
    // Moves a folder of the game folder outside and leaves a link to it in its place.
    void moveOutside(const std::string& relative, const std::string& outsideName) const;
    // The files outside with their permissions, links not followed.
    std::map<std::string, std::string> outsideState() const;
    // The files of the game folder (links not followed) whose contents show the marker.
    std::vector<std::string> filesWithOutsideContent() const;

    GameFolder game;
    GameFolder outside;
};

// Runs `step` on this thread while a watchdog waits. When the step has not ended after `limit`,
// the watchdog opens every FIFO below `folder` from the other side, again and again, so that a
// step blocked on one ends, and false is returned: the step would have hung.
bool endsWithin(std::chrono::seconds limit, const std::filesystem::path& folder, const std::function<void()>& step);
