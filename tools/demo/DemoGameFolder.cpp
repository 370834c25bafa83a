/*
 * Writes a complete invented game folder to disk, using the builders in DemoFiles for its binary
 * files and crlf for its text files. writeDemoFile creates the missing folders for each file, so
 * the order of the writes only matters where two writes name the same path. The layout has the
 * game's top-level files, career saves, music sets, and a Scenario store with shared parts, maps,
 * fixes and Autoscripts. DemoOptions adds a loaded-script record or a DateRelated tree of dated
 * sets.
 */
#include "DemoGameFolder.h"

#include "DemoFiles.h"

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Every line, including the last, ends in a carriage return and line feed, and an empty list gives
// an empty string.
std::string crlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

std::string standInExecutable()
{
    // The text begins with the two bytes MZ that mark a DOS or Windows executable.
    std::string bytes = "MZ stand-in executable of the demo game folder; it is never run.\n";
    // Resizing pads with zero bytes, so the bytes between the end of the text and offset 80 stay
    // zero. The pattern fills the rest of the 64 KiB.
    bytes.resize(64 * 1024);
    for (std::size_t i = 80; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + 11) & 0xff);
    return bytes;
}

} // namespace

void writeDemoFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    // If the file cannot be opened, the write on the failed stream leaves out false, so an open
    // error is thrown by the same check as a write error.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void writeDemoGameFolder(const fs::path& folder, const DemoOptions& options)
{
    writeDemoFile(folder / "eaw.exe", standInExecutable());
    writeDemoFile(folder / "eaw.ini",
          crlf({"[Display]", "Width=800", "Height=600", "[Network]", "PlayerName=Demo Pilot",
                "StartOnGround=0", "NoAI=0", "Port=2300", "[Sound]", "Music=1"}));
    writeDemoFile(folder / "pnames.str", makePlaneNameTable(demoPlaneNames()));
    // The top-level missions all hold indexes 3, 12, 0 and 29, which are within the 30 names of
    // the plane table.
    writeDemoFile(folder / "misn40.dat", makeMissionFile(3, 12, 0, 29));
    for (const char* mission : {"misn43.dat", "misn44.dat", "misn45.dat"})
        writeDemoFile(folder / mission, makeMissionFile(3, 12, 0, 29));
    writeDemoFile(folder / "chatline.txt", crlf({"hello"}));
    writeDemoFile(folder / "mypic", std::string(32, '\x11'));
    writeDemoFile(folder / "vkpic", makeBitmap(400, 300));

    // The two earlier saves use the default size of 9000, and Late War uses 12000, so the date
    // block lands at a different offset in each.
    writeDemoFile(folder / "Savedata" / "Kestrel Squadron.sve", makeCareerSave(1943, 2, 11));
    writeDemoFile(folder / "Savedata" / "Lark Group.sve", makeCareerSave(1943, 10, 4));
    writeDemoFile(folder / "Savedata" / "Late War.sve", makeCareerSave(1944, 5, 20, 12000));

    for (const char* set : {"Swing", "Orchestral"})
        writeDemoFile(folder / set / "track01.wav", std::string(64, '\x01'));
    writeDemoFile(folder / "Music" / "track01.wav", std::string(64, '\x02'));

    const fs::path store = folder / "Scenario";
    writeDemoFile(store / "VK.ini", crlf({"Demo Scenario Manager", "Classic", "Swing", "Orchestral"}));
    writeDemoFile(store / "my.ico", makeBitmap(32, 32));
    writeDemoFile(store / "readme.txt", crlf({"Files lying directly in the scenario store."}));

    writeDemoFile(store / "Common" / "campaign.txt", crlf({"Common campaign text"}));
    // Common's misn40.dat carries indexes 1, 5, 20 and 26, which differ from the top-level copy.
    writeDemoFile(store / "Common" / "misn40.dat", makeMissionFile(1, 5, 20, 26));
    writeDemoFile(store / "Common" / "pnames.str", makePlaneNameTable(demoPlaneNames()));
    writeDemoFile(store / "Maps" / "Winter" / "terrain.ter", std::string(128, '\x33'));
    writeDemoFile(store / "Maps" / "Winter" / "snow.pcx", std::string(128, '\x34'));
    writeDemoFile(store / "Maps" / "Summer" / "terrain.ter", std::string(128, '\x44'));
    writeDemoFile(store / "Maps" / "Summer" / "grass.pcx", std::string(128, '\x45'));
    // This gives two records in one file, covering bytes 100 to 102 and 2000 to 2004.
    writeDemoFile(store / "Fixes" / "range.ldr", makePatchRecord(100, "\x01\x02\x03") + makePatchRecord(2000, "RANGE"));
    writeDemoFile(store / "Fixes" / "fixes.txt", crlf({"Patched ranges"}));

    const fs::path scripts = store / "Autoscripts";
    // Each script lists store folders by relative path with backslashes, one per line. Common
    // comes first in every script.
    writeDemoFile(scripts / "3Channel.txt", crlf({"Common", "Maps\\Summer"}));
    writeDemoFile(scripts / "4Overlord.txt", crlf({"Common", "Maps\\Summer", "Fixes"}));
    writeDemoFile(scripts / "41Bulge.txt", crlf({"Common", "Maps\\Winter"}));
    writeDemoFile(scripts / "43W.txt", crlf({"Common", "Maps\\Winter"}));
    writeDemoFile(scripts / "43S.txt", crlf({"Common", "Maps\\Summer"}));
    writeDemoFile(scripts / "44W.txt", crlf({"Common", "Maps\\Winter", "Fixes"}));
    writeDemoFile(scripts / "44S.txt", crlf({"Common", "Maps\\Summer", "Fixes"}));
    writeDemoFile(scripts / "notes.doc", crlf({"Not a script: its name starts with neither 3 nor 4."}));
    if (options.loadRecord)
        writeDemoFile(scripts / "Loaded.txt", crlf({"3Channel.txt", ""}));

    // With dateSets false, no DateRelated folder is written at all.
    if (options.dateSets) {
        const fs::path dated = store / "DateRelated";
        writeDemoFile(dated / "about.txt", crlf({"A file lying directly in DateRelated is not a date set."}));
        // The folders are named with six digits, and each one's front.txt names its month. Only
        // 430211 also holds a weather file.
        writeDemoFile(dated / "430000" / "front.txt", crlf({"Front line, January 1943"}));
        writeDemoFile(dated / "430211" / "front.txt", crlf({"Front line, March 1943"}));
        writeDemoFile(dated / "430211" / "weather.wsd", std::string(16, '\x05'));
        writeDemoFile(dated / "431101" / "front.txt", crlf({"Front line, December 1943"}));
        writeDemoFile(dated / "440500" / "front.txt", crlf({"Front line, June 1944"}));
    }
}
