// Whatever a scenario script says, and wherever the links in the store lead, the loader reads
// only what lies below the scenario store (and eaw.exe, to patch it) and changes only files
// directly in the game folder, judged on paths with every link resolved.
#include "FuzzCheck.h"
#include "core/loading/ScriptLoader.h"
#include "core/files/FileList.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class QuietObserver : public LoadObserver {
public:
    void fileStarted(const fs::path&, const fs::path&) override {}
    void patchProgress(const PatchProgress&) override {}
};

// The real file system, unconfined, that notes every read and listing and carries out no change,
// so that one tree serves every input; the script itself is served from memory.
class RecordingFileSystem : public RealFileSystem {
public:
    RecordingFileSystem(fs::path script, std::string_view text) : script_(std::move(script)), text_(text) {}

    std::string readFile(const fs::path& file) override
    {
        return file == script_ ? std::string(text_) : RealFileSystem::readFile(read(file));
    }
    std::string readAt(const fs::path& file, std::uint64_t offset, std::size_t count) override
    {
        return RealFileSystem::readAt(read(file), offset, count);
    }
    std::uint64_t fileSize(const fs::path& file) override { return RealFileSystem::fileSize(read(file)); }
    std::vector<FolderEntry> list(const fs::path& folder) override
    {
        listed.push_back(folder);
        return RealFileSystem::list(folder);
    }
    void writeFile(const fs::path& file, std::string_view) override { changed.push_back(file); }
    void copyFile(const fs::path& from, const fs::path& to) override
    {
        read(from);
        changed.push_back(to);
    }
    void removeFile(const fs::path& file) override { changed.push_back(file); }
    void renameFolder(const fs::path& from, const fs::path& to) override
    {
        changed.push_back(from);
        changed.push_back(to);
    }
    void moveFile(const fs::path& from, const fs::path& to) override
    {
        changed.push_back(from);
        changed.push_back(to);
    }
    void keepCopy(const fs::path& file, const fs::path& copy) override
    {
        read(file);
        changed.push_back(copy);
    }
    void makeFolder(const fs::path& folder) override { changed.push_back(folder); }
    void removeFolder(const fs::path& folder) override { changed.push_back(folder); }
    void appendToFile(const fs::path& file, std::string_view) override { changed.push_back(file); }
    void flush(const fs::path&) override {}

    std::vector<fs::path> reads;
    std::vector<fs::path> listed;
    std::vector<fs::path> changed;

private:
    const fs::path& read(const fs::path& file) { return reads.emplace_back(file); }

    fs::path script_;
    std::string_view text_;
};

// Made once: a store with folders, a patch file, and links that lead out of it (to a folder
// outside, to the folder above, to a file outside, into the game folder) or stay inside it.
struct Tree {
    Tree()
    {
        root = fs::path(dir.path().toStdString());
        for (const char* folder : {"game", "store/Autoscripts", "store/Maps/Winter", "store/Planes/spit", "store/Fixes",
                                   "outside/Fixes"})
            fs::create_directories(root / folder);
        for (const char* file : {"store/Maps/Winter/a.txt", "store/Planes/spit/pnames.str", "store/top.txt",
                                 "store/Autoscripts/fuzz.txt", "outside/secret.txt"})
            std::ofstream(root / file) << "x";
        const std::string patch("\0\0\0\0\0\0X", 7);
        for (const char* file : {"store/Fixes/fix.ldr", "outside/Fixes/evil.ldr", "game/eaw.exe"})
            std::ofstream(root / file, std::ios::binary) << patch;
        fs::create_directory_symlink(root / "outside", root / "store/Out");
        fs::create_directory_symlink("..", root / "store/Up");
        fs::create_directory_symlink("../../game", root / "store/Maps/Game");
        fs::create_directory_symlink("Maps", root / "store/Alias");
        fs::create_symlink("../../outside/secret.txt", root / "store/Maps/leak.txt");
        fs::create_symlink("../../outside/Fixes/evil.ldr", root / "store/Fixes/evil.ldr");
        store = fs::canonical(root / "store");
        game = fs::canonical(root / "game");
    }
    QTemporaryDir dir;
    fs::path root;
    fs::path store;
    fs::path game;
};

fs::path resolved(const fs::path& path)
{
    return fs::weakly_canonical(path);
}

bool liesBelow(const fs::path& path, const fs::path& folder)
{
    const fs::path place = resolved(path);
    return std::mismatch(folder.begin(), folder.end(), place.begin(), place.end()).first == folder.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const Tree tree;
    const LoadPlaces places{tree.root / "game", tree.root / "store"};
    RealFileSystem disk;
    RecordingFileSystem files(scriptPath(disk, places.store, "fuzz.txt"), asText(data, size));
    QuietObserver observer;
    loadScript(files, places, "fuzz.txt", observer);

    for (const fs::path& file : files.reads)
        require(liesBelow(file, tree.store) || resolved(file) == tree.game / "eaw.exe",
                "files are read only from below the store");
    for (const fs::path& folder : files.listed)
        require(liesBelow(folder, tree.store) || resolved(folder) == tree.game,
                "folders are listed only below the store");
    for (const fs::path& file : files.changed)
        require(resolved(file).parent_path() == tree.game, "changes go directly into the game folder");
    return 0;
}
