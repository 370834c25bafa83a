// Writes a stand-in home folder with five Wine prefixes, one of each kind the game search looks in
// (~/.wine, two of Lutris, Bottles, PlayOnLinux), each a drive_c of 50,000 files: a flat
// windows/system32 of 10,000, and a tree four folders wide down to six levels below drive_c with
// the rest in its deepest folders, and a folder deeper than the search goes. One game folder lies
// in ~/.wine, three levels down, with its scenario store.
// Usage: make_search_home HOME
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int filesPerPrefix = 50000;
constexpr int systemFiles = 10000;
constexpr int width = 4;
constexpr int depth = 6;

void touch(const fs::path& file)
{
    std::ofstream(file, std::ios::binary) << "stand-in";
}

// The folders `levels` deep below `top`, each holding `width` folders.
std::vector<fs::path> makeTree(const fs::path& top, int levels)
{
    std::vector<fs::path> level{top};
    for (int at = 0; at < levels; ++at) {
        std::vector<fs::path> next;
        for (const fs::path& folder : level) {
            for (int branch = 0; branch < width; ++branch) {
                next.push_back(folder / ("Folder " + std::to_string(branch)));
                fs::create_directories(next.back());
            }
        }
        level = std::move(next);
    }
    return level;
}

void makePrefix(const fs::path& prefix)
{
    const fs::path driveC = prefix / "drive_c";
    fs::create_directories(driveC / "windows/system32");
    touch(prefix / "system.reg");
    for (int file = 0; file < systemFiles; ++file)
        touch(driveC / "windows/system32" / ("lib" + std::to_string(file) + ".dll"));
    // The top of the tree counts as its first level below drive_c.
    const std::vector<fs::path> deepest = makeTree(driveC / "Program Files", depth - 1);
    for (int file = 0; file < filesPerPrefix - systemFiles; ++file)
        touch(deepest[std::size_t(file) % deepest.size()] / ("data" + std::to_string(file) + ".bin"));
    fs::create_directories(deepest.front() / "beyond/the/search");
    touch(deepest.front() / "beyond/the/search/eaw.exe");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_search_home HOME\n");
        return 2;
    }
    const fs::path home = argv[1];
    for (const char* prefix : {".wine", "Games/eaw", "Games/other", ".local/share/bottles/bottles/eaw",
                               ".PlayOnLinux/wineprefix/eaw"})
        makePrefix(home / prefix);
    const fs::path game = home / ".wine/drive_c/GOG Games/EAW";
    fs::create_directories(game / "Scenario/Autoscripts");
    touch(game / "eaw.exe");
    return 0;
}
