// Whatever a scenario script says, the loader reads only below the scenario store and copies
// only into the game folder itself.
#include "FuzzCheck.h"
#include "MemoryFileSystem.h"
#include "loading/ScriptLoader.h"
#include "platform/FileList.h"
#include "platform/GamePath.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>

namespace {

class QuietObserver : public LoadObserver {
public:
    void fileStarted(const fs::path&, const fs::path&) override {}
    void patchProgress(const PatchProgress&) override {}
};

bool isBelow(const fs::path& path, const fs::path& folder)
{
    const fs::path normal = path.lexically_normal();
    const auto [end, inside] = std::mismatch(folder.begin(), folder.end(), normal.begin(), normal.end());
    return end == folder.end();
}

// A store with a few folders, made once: "Maps\Winter", "Planes\spit", a file beside them.
struct Tree {
    Tree()
    {
        root = fs::path(dir.path().toStdString());
        for (const char* folder : {"game", "store/Autoscripts", "store/Maps/Winter", "store/Planes/spit", "outside"})
            fs::create_directories(root / folder);
        for (const char* file : {"store/Maps/Winter/a.txt", "store/Planes/spit/pnames.str", "store/top.txt", "outside/secret.txt"})
            std::ofstream(root / file) << "x";
    }
    QTemporaryDir dir;
    fs::path root;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const Tree tree;
    MemoryFileSystem files;
    const LoadPlaces places{tree.root / "game", tree.root / "store"};
    files.contents[scriptPath(places.store, "fuzz.txt")] = std::string(asText(data, size));
    FileList lister(files);
    QuietObserver observer;
    loadScript(files, places, "fuzz.txt", lister, observer);

    for (const auto& [from, to] : files.copies) {
        require(isBelow(from, places.store), "copies come from below the store");
        require(to.parent_path() == places.gameFolder, "copies go directly into the game folder");
    }
    return 0;
}
