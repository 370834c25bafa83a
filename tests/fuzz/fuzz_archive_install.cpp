// Whatever bytes a download holds, installing them as an archive never crashes, plans no change
// outside the scenario store but the program's own bookkeeping, and an archive it refuses leaves
// nothing planned: what it staged is gone again.
#include "FuzzCheck.h"
#include "core/operations/ArchiveInstall.h"
#include "core/operations/GameUndoRules.h"
#include "core/preview/PlanningFileSystem.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The real game folder below, the archive served from memory.
class ArchiveInMemory : public RealFileSystem {
public:
    explicit ArchiveInMemory(std::string_view bytes) : bytes_(bytes) {}

    std::unique_ptr<SourceFile> openSource(const fs::path&) override
    {
        class Held : public SourceFile {
        public:
            explicit Held(std::string_view bytes) : bytes_(bytes) {}
            std::uint64_t size() const override { return bytes_.size(); }
            std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) override
            {
                const std::string_view part = offset < bytes_.size() ? bytes_.substr(std::size_t(offset), count) : std::string_view();
                std::ranges::copy(part, into);
                return part.size();
            }

        private:
            std::string_view bytes_;
        };
        return std::make_unique<Held>(bytes_);
    }

private:
    std::string_view bytes_;
};

// Made once: a game folder with a store that holds a script folder and a content folder.
struct Tree {
    Tree()
    {
        const fs::path root(dir.path().toStdString());
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "settings").string()));
        for (const char* folder : {"game/Scenario/Autoscripts", "game/Scenario/Common", "settings"})
            fs::create_directories(root / folder);
        for (const char* file : {"game/eaw.exe", "game/Scenario/Autoscripts/Loaded.txt", "game/Scenario/Common/a.dat"})
            std::ofstream(root / file) << "x";
        places = {fs::canonical(root / "game"), fs::canonical(root / "game/Scenario")};
    }
    QTemporaryDir dir;
    LoadPlaces places;
};

bool liesBelow(const fs::path& path, const fs::path& folder)
{
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// The undo area and the lock: what every change plans beside the store.
bool isBookkeeping(const fs::path& path, const fs::path& gameFolder)
{
    const fs::path relative = path.lexically_relative(gameFolder);
    return !relative.empty() && relative.begin()->string().starts_with(".velk-");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const Tree tree;
    ArchiveInMemory disk(asText(data, size));
    confineToGameFolder(disk, tree.places);
    PlanningFileSystem planning(disk);
    const InstallOutcome outcome = installArchives(planning, tree.places, {tree.places.gameFolder.parent_path() / "download"}, true);

    std::size_t planned = 0;
    for (const auto& [file, state] : planning.plannedFiles()) {
        if (!state || isBookkeeping(file, tree.places.gameFolder))
            continue;
        ++planned;
        require(liesBelow(file, tree.places.store), "files are written only below the store");
    }
    for (const PlanningFileSystem::PlannedFolder& folder : planning.plannedFolders()) {
        if (folder.gone || isBookkeeping(folder.path, tree.places.gameFolder))
            continue;
        ++planned;
        require(liesBelow(folder.path, tree.places.store), "folders are made only below the store");
    }
    require(outcome.done || planned == 0, "a refused archive plans nothing");
    return 0;
}
