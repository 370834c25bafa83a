// Writes a demo game folder whose scenario store holds 2,000 listed scripts of 8 lines each over
// 500 content folders (450 at the top, 50 one level down; 4,000 files, a patch file of 20 records
// in every fifth folder), 100 date sets from 1940 to 1945 with their season scripts: a store in
// which --check finds nothing. Script lines name their folders in other letter cases too.
// With --deep N, the demo store instead, with one folder N deep (each named "d") in it.
#include "BenchData.h"
#include "DemoFiles.h"
#include "DemoGameFolder.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int scripts = 2000;
constexpr int linesPerScript = 8;
constexpr int topFolders = 450;
constexpr int nestedFolders = 50;
constexpr int filesPerFolder = 8;

std::string numbered(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string patchOf(int records)
{
    std::string patch;
    for (int record = 0; record < records; ++record)
        patch += makePatchRecord(std::uint32_t(1000 + record * 1500), std::string(10, char('a' + record)));
    return patch;
}

// The content folders, as script lines name them ("\" between folders).
std::vector<std::string> makeFolders(const fs::path& store)
{
    std::vector<std::string> lines;
    for (int folder = 0; folder < topFolders + nestedFolders; ++folder) {
        const bool nested = folder >= topFolders;
        const std::string line = nested ? numbered("Theatre%02d", folder % 10) + "\\" + numbered("Front%03d", folder)
                                        : numbered("Pack%03d", folder);
        const fs::path path = nested ? store / numbered("Theatre%02d", folder % 10) / numbered("Front%03d", folder)
                                     : store / line;
        fs::create_directories(path);
        for (int file = 0; file < filesPerFolder; ++file)
            writeBytes(path / numbered(file % 2 ? "terrain%d.ter" : "misn4%d.dat", file), std::string(64, char(folder)));
        if (folder % 5 == 0)
            writeBytes(path / numbered("fix%03d.ldr", folder), patchOf(20));
        lines.push_back(line);
    }
    return lines;
}

std::string upperCased(std::string text)
{
    for (char& c : text)
        c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    return text;
}

void makeScripts(const fs::path& autoscripts, const std::vector<std::string>& folders)
{
    std::mt19937 random(30);
    std::uniform_int_distribution<std::size_t> pick(0, folders.size() - 1);
    for (int script = 0; script < scripts; ++script) {
        std::string text;
        for (int line = 0; line < linesPerScript; ++line) {
            const std::string& folder = folders[pick(random)];
            text += (line % 4 == 3 ? upperCased(folder) : folder) + "\r\n";
        }
        writeBytes(autoscripts / numbered(script % 2 ? "4%04d.txt" : "3%04d.txt", script), text);
    }
    for (int year = 40; year <= 45; ++year) {
        for (const char* season : {"W", "S"})
            writeBytes(autoscripts / (std::to_string(year) + season + ".txt"), folders[std::size_t(year)] + "\r\n");
    }
}

void makeDateSets(const fs::path& dateRelated)
{
    for (int set = 0; set < 100; ++set) {
        const int number = (40 + set / 17) * 10000 + set % 12 * 100 + set % 28;
        const fs::path folder = dateRelated / std::to_string(number);
        fs::create_directories(folder);
        for (const char* file : {"front.txt", "weather.wsd", "targets.txt"})
            writeBytes(folder / file, std::string(32, char(set)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool deep = argc == 4 && std::string(argv[2]) == "--deep";
    if (argc != 2 && !deep) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER [--deep DEPTH]\n", argv[0]);
        return 2;
    }
    const fs::path game = argv[1];
    emptyFolder(game);
    writeDemoGameFolder(game);
    const fs::path store = game / "Scenario";
    if (deep) {
        fs::path folder = store / "Deep";
        fs::create_directory(folder);
        for (int level = std::atoi(argv[3]); level > 0; --level)
            fs::create_directory(folder /= "d");
        return 0;
    }
    makeScripts(store / "Autoscripts", makeFolders(store));
    makeDateSets(store / "DateRelated");
    return 0;
}
