#pragma once

#include <filesystem>

// Where a change reads from and writes to: the game folder, and the scenario store in it.
struct LoadPlaces {
    std::filesystem::path gameFolder;
    std::filesystem::path store;
};
