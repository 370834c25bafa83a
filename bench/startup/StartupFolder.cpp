// Writes the game folder of the start-up benchmark: the demo folder with 2,000 scripts,
// 1,000 career saves and 500 date sets.
#include "DemoFiles.h"
#include "DemoGameFolder.h"

#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_startup_folder FOLDER\n";
        return 2;
    }
    const fs::path game = argv[1];
    try {
        // The date sets come only from the loop below.
        writeDemoGameFolder(game, {.dateSets = false, .loadRecord = true});
        for (int script = 0; script < 2000; ++script) {
            // Odd scripts begin with "3" and even ones with "4": script 7 gives "37Bench.txt" and
            // script 8 gives "48Bench.txt".
            std::string name = script % 2 ? "3" : "4";
            name += std::to_string(script) + "Bench.txt";
            writeDemoFile(game / "Scenario" / "Autoscripts" / name, "Common\r\nMaps\\Summer\r\n");
        }
        for (int save = 0; save < 1000; ++save)
            writeDemoFile(game / "Savedata" / ("Career " + std::to_string(save) + ".sve"),
                  makeCareerSave(1940 + save % 6, save % 12, save % 28));
        for (int set = 0; set < 500; ++set) {
            // Set 100 gives (40 + 1) * 10000 + (14 % 12) * 100 + 2 * 4 = 410208. Within each block
            // of 84 sets, the second and third parts differ for every set, so all 500 folders are
            // distinct.
            const int dateNumber = (40 + set / 84) * 10000 + (set / 7 % 12) * 100 + set % 7 * 4;
            writeDemoFile(game / "Scenario" / "DateRelated" / std::to_string(dateNumber) / "front.txt", "Front line\r\n");
        }
    } catch (const std::exception& error) {
        std::cerr << "make_startup_folder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
