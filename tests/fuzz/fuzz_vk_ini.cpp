// At most 11 music sets are taken from VK.ini, each a plain folder name of the game folder that
// is not "Music": nothing read from the file can make the program rename anything else.
#include "FuzzCheck.h"
#include "MemoryFileSystem.h"
#include "core/music/MusicSets.h"
#include "core/base/GamePath.h"
#include "core/files/Locate.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const MusicSettings settings = parseMusicSettings(asText(data, size));
    MemoryFileSystem files;
    require(settings.names.size() <= MusicSettings::maxSets, "at most eleven sets");
    require(settings.nameLines.size() <= MusicSettings::maxSets, "at most eleven name lines");
    for (const std::string& name : settings.names) {
        require(isPlainName(name), "a set is a plain folder name");
        require(!sameNameIgnoringCase(name, "Music"), "no set is named Music");
        require(upperCased(name) != "." && upperCased(name) != "..", "never the folder itself or its parent");
        const fs::path folder = locate(files, "/game", name);
        require(folder.parent_path() == "/game", "the set's folder lies directly in the game folder");
    }
    return 0;
}
