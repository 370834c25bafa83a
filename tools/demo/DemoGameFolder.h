#pragma once

#include <filesystem>
#include <string>

struct DemoOptions {
    bool dateSets = true;      // Scenario\DateRelated with four date sets
    bool loadRecord = false;   // a record naming a loaded script (otherwise none yet)
};

// Writes one file, creating its folders; throws std::runtime_error when it cannot.
void writeDemoFile(const std::filesystem::path& file, const std::string& bytes);

// Writes a complete, invented game folder into `folder` (created when missing). Nothing in it
// comes from the game.
void writeDemoGameFolder(const std::filesystem::path& folder, const DemoOptions& options = {});
