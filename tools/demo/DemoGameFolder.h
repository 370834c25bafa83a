#pragma once

#include <filesystem>

struct DemoOptions {
    bool dateSets = true;      // Scenario\DateRelated with four date sets
    bool loadRecord = false;   // a record naming a loaded script (otherwise none yet)
};

// Writes a complete, invented game folder into `folder` (created when missing). Nothing in it
// comes from the game.
void writeDemoGameFolder(const std::filesystem::path& folder, const DemoOptions& options = {});
