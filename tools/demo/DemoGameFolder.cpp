#include "DemoGameFolder.h"

#include "DemoFiles.h"

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string crlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

std::string standInExecutable()
{
    std::string bytes = "MZ stand-in executable of the demo game folder; it is never run.\n";
    bytes.resize(64 * 1024);
    for (std::size_t i = 80; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + 11) & 0xff);
    return bytes;
}

} // namespace

void writeDemoGameFolder(const fs::path& folder, const DemoOptions& options)
{
    write(folder / "eaw.exe", standInExecutable());
    write(folder / "eaw.ini",
          crlf({"[Display]", "Width=800", "Height=600", "[Network]", "PlayerName=Demo Pilot",
                "StartOnGround=0", "NoAI=0", "Port=2300", "[Sound]", "Music=1"}));
    write(folder / "pnames.str", makePlaneNameTable(demoPlaneNames()));
    write(folder / "misn40.dat", makeMissionFile(3, 12, 0, 29));
    for (const char* mission : {"misn43.dat", "misn44.dat", "misn45.dat"})
        write(folder / mission, makeMissionFile(3, 12, 0, 29));
    write(folder / "chatline.txt", crlf({"hello"}));
    write(folder / "mypic", std::string(32, '\x11'));
    write(folder / "vkpic", makeBitmap(400, 300));

    write(folder / "Savedata" / "Kestrel Squadron.sve", makeCareerSave(1943, 2, 11));
    write(folder / "Savedata" / "Lark Group.sve", makeCareerSave(1943, 10, 4));
    write(folder / "Savedata" / "Late War.sve", makeCareerSave(1944, 5, 20, 12000));

    for (const char* set : {"Swing", "Orchestral"})
        write(folder / set / "track01.wav", std::string(64, '\x01'));
    write(folder / "Music" / "track01.wav", std::string(64, '\x02'));

    const fs::path store = folder / "Scenario";
    write(store / "VK.ini", crlf({"Demo Scenario Manager", "Classic", "Swing", "Orchestral"}));
    write(store / "my.ico", makeBitmap(32, 32));
    write(store / "readme.txt", crlf({"Files lying directly in the scenario store."}));

    write(store / "Common" / "campaign.txt", crlf({"Common campaign text"}));
    write(store / "Common" / "misn40.dat", makeMissionFile(1, 5, 20, 26));
    write(store / "Common" / "pnames.str", makePlaneNameTable(demoPlaneNames()));
    write(store / "Maps" / "Winter" / "terrain.ter", std::string(128, '\x33'));
    write(store / "Maps" / "Winter" / "snow.pcx", std::string(128, '\x34'));
    write(store / "Maps" / "Summer" / "terrain.ter", std::string(128, '\x44'));
    write(store / "Maps" / "Summer" / "grass.pcx", std::string(128, '\x45'));
    write(store / "Fixes" / "range.ldr", makePatchRecord(100, "\x01\x02\x03") + makePatchRecord(2000, "RANGE"));
    write(store / "Fixes" / "fixes.txt", crlf({"Patched ranges"}));

    const fs::path scripts = store / "Autoscripts";
    write(scripts / "3Channel.txt", crlf({"Common", "Maps\\Summer"}));
    write(scripts / "4Overlord.txt", crlf({"Common", "Maps\\Summer", "Fixes"}));
    write(scripts / "41Bulge.txt", crlf({"Common", "Maps\\Winter"}));
    write(scripts / "43W.txt", crlf({"Common", "Maps\\Winter"}));
    write(scripts / "43S.txt", crlf({"Common", "Maps\\Summer"}));
    write(scripts / "44W.txt", crlf({"Common", "Maps\\Winter", "Fixes"}));
    write(scripts / "44S.txt", crlf({"Common", "Maps\\Summer", "Fixes"}));
    write(scripts / "notes.doc", crlf({"Not a script: its name starts with neither 3 nor 4."}));
    if (options.loadRecord)
        write(scripts / "Loaded.txt", crlf({"3Channel.txt", ""}));

    if (options.dateSets) {
        const fs::path dated = store / "DateRelated";
        write(dated / "about.txt", crlf({"A file lying directly in DateRelated is not a date set."}));
        write(dated / "430000" / "front.txt", crlf({"Front line, January 1943"}));
        write(dated / "430211" / "front.txt", crlf({"Front line, March 1943"}));
        write(dated / "430211" / "weather.wsd", std::string(16, '\x05'));
        write(dated / "431101" / "front.txt", crlf({"Front line, December 1943"}));
        write(dated / "440500" / "front.txt", crlf({"Front line, June 1944"}));
    }
}
