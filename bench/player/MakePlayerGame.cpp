// Writes the game folders of the player's benchmark.
//   make_player_game load GAME_FOLDER        the demo folder, with the loading benchmark's store
//                                            (20 folders, 2,000 files, 300 MB, script "3Bench.txt")
//                                            beside the demo's scripts; a store of that shape
//                                            written before is kept
//   make_player_game small-load GAME_FOLDER  the same with a store of 10,000 small files (10 folders
//                                            of 1,000, 20 MB)
//   make_player_game clean-up GAME_FOLDER N  a game folder holding N small files, every other one
//                                            matching the clean-up pattern (emptied first)
//   make_player_game clean-up-patterns       prints the clean-up pattern's wildcards, one a line
#include "BenchData.h"
#include "DemoGameFolder.h"
#include "core/loading/GameCleanUp.h"

#include <iostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::cerr << "usage: make_player_game load GAME_FOLDER | small-load GAME_FOLDER | clean-up GAME_FOLDER FILES | clean-up-patterns\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if ((mode == "load" || mode == "small-load") && argc == 3) {
            const fs::path game = argv[2];
            // The scenario first: it starts its store afresh when none of its shape is there.
            if (mode == "load")
                makeBenchScenario(game, 20, 100, std::uint64_t(300) << 20);
            else
                makeBenchScenario(game, 10, 1000, std::uint64_t(20) << 20);
            writeDemoGameFolder(game, {.dateSets = false, .loadRecord = true});
        } else if (mode == "clean-up" && argc == 4) {
            const fs::path game = argv[2];
            makeCleanUpFolder(game, std::stoi(argv[3]));
            writeBytes(game / "eaw.exe", "MZ");
            fs::create_directories(game / "Scenario" / "Autoscripts");
        } else if (mode == "clean-up-patterns" && argc == 2) {
            std::istringstream patterns{std::string(cleanUpPattern)};
            for (std::string pattern; std::getline(patterns, pattern, ';');)
                std::cout << pattern << '\n';
        } else {
            return usage();
        }
    } catch (const std::exception& error) {
        std::cerr << "make_player_game: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
