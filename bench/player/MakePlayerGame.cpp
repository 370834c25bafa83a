// Writes the game folder that the player's benchmark loads into: the demo folder, with the
// loading benchmark's store (20 folders, 2,000 files, 300 MB, script "3Bench.txt") beside the
// demo's scripts. A store of the same shape written before is kept.
// Usage: make_player_game GAME_FOLDER
#include "BenchData.h"
#include "DemoGameFolder.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_player_game GAME_FOLDER\n";
        return 2;
    }
    const fs::path game = argv[1];
    try {
        // The scenario first: it starts its store afresh when none of its shape is there.
        makeBenchScenario(game, 20, 100, std::uint64_t(300) << 20);
        writeDemoGameFolder(game, {.dateSets = false, .loadRecord = true});
    } catch (const std::exception& error) {
        std::cerr << "make_player_game: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
