// Times the load of a script of many lines that name no folder of the store, once with one
// missing folder named on every line and once with every line naming another one, and prints
// how many folders were listed, how long the message told to the player is and the process's
// peak memory so far.
#include "BenchData.h"
#include "core/loading/ScriptLoader.h"
#include "core/files/FileList.h"
#include "core/files/FileSystem.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace fs = std::filesystem;

namespace {

class QuietObserver : public LoadObserver {
public:
    void fileStarted(const fs::path&, const fs::path&) override {}
    void patchProgress(const PatchProgress&) override {}
};

class CountingFileSystem : public RealFileSystem {
public:
    std::vector<FolderEntry> list(const fs::path& folder) override
    {
        ++listings;
        return RealFileSystem::list(folder);
    }
    int listings = 0;
};

void timeLoad(const fs::path& root, const std::string& script, long lines, bool distinct)
{
    const fs::path store = root / "store";
    std::string text;
    for (long line = 0; line < lines; ++line)
        text += (distinct ? "Missing" + std::to_string(line) : std::string("Missing")) + "\r\n";
    writeBytes(store / "Autoscripts" / script, text);
    const fs::path game = root / "game";
    emptyFolder(game);

    CountingFileSystem files;
    QuietObserver observer;
    const auto start = std::chrono::steady_clock::now();
    const LoadResult result = loadScript(files, {game, store}, script, observer);
    const std::string told = describe(result.skipped);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld lines naming %s: %.2f s, %d folders listed, %zu lines skipped, message of %zu bytes, "
                "peak memory %ld KB\n",
                lines, distinct ? "a missing folder each" : "one missing folder", took.count(), files.listings,
                result.skipped.size(), told.size(), usage.ru_maxrss);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [LINES]\n", argv[0]);
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "long-script";
    const long lines = argc == 3 ? std::stol(argv[2]) : 1'000'000;
    emptyFolder(root / "store" / "Autoscripts");
    timeLoad(root, "3Same.txt", lines, false);
    timeLoad(root, "3Distinct.txt", lines, true);
    fs::remove_all(root);
    return 0;
}
