// Loads a generated scenario of the given size once and prints the process's peak memory, so
// that loads of different sizes can be compared: files are streamed, so it must not grow.
#include "BenchData.h"
#include "core/loading/ScriptLoader.h"
#include "core/files/FileList.h"
#include "core/files/FileSystem.h"

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace fs = std::filesystem;

namespace {

class QuietObserver : public LoadObserver {
public:
    void fileStarted(const fs::path&, const fs::path&) override {}
    void patchProgress(const PatchProgress&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER MEGABYTES\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const std::uint64_t megabytes = std::stoull(argv[2]);
    const BenchScenario data =
        makeBenchScenario(root / ("load-" + std::to_string(megabytes) + "MB"), 20, 100, megabytes << 20);

    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    const fs::path game = root / "game-peak";
    emptyFolder(game);
    RealFileSystem files;
    QuietObserver observer;
    const LoadResult result = loadScript(files, {game, data.store}, data.script, observer);
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    fs::remove_all(game);

    std::printf("load of %d files, %llu MB: peak memory %ld KB (%ld KB before the load)%s\n", data.files,
                static_cast<unsigned long long>(data.bytes >> 20), after.ru_maxrss, before.ru_maxrss,
                result.skipped.empty() ? "" : ", with skipped files");
    return result.skipped.empty() ? 0 : 1;
}
