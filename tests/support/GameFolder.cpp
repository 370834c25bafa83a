/*
 * Wraps a QTemporaryDir as one test's game folder, addressed by relative paths, and turns its
 * contents into snapshots that the fault tests compare. snapshot walks the tree and never enters
 * the undo areas, the kept original or the folder marker. snapshotOf then drops foreign files that
 * were set aside and masks the folder's own path, so runs in different temporary folders compare
 * equal. differences lists the paths that disagree.
 */
#include "support/GameFolder.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

// path_ is built from dir_, which works only because dir_ is declared first; an invalid folder
// throws rather than leaving the path empty.
GameFolder::GameFolder() : path_(dir_.path().toStdString())
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
}

GameFolder::GameFolder(const DemoOptions& options) : GameFolder()
{
    writeDemoGameFolder(path_, options);
}

// QTemporaryDir replaces the trailing XXXXXX of the template with unique characters.
GameFolder::GameFolder(const DemoOptions& options, const fs::path& parent)
    : dir_(QString::fromStdString((parent / "game-XXXXXX").string())), path_(dir_.path().toStdString())
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder in " + parent.string());
    writeDemoGameFolder(path_, options);
}

void GameFolder::write(const std::string& relative, const std::string& bytes) const
{
    writeTestFile(path_ / relative, bytes);
}

std::string GameFolder::read(const std::string& relative) const
{
    return readTestFile(path_ / relative);
}

bool GameFolder::exists(const std::string& relative) const
{
    return fs::exists(path_ / relative);
}

void GameFolder::makeFolder(const std::string& relative) const
{
    fs::create_directories(path_ / relative);
}

void GameFolder::remove(const std::string& relative) const
{
    fs::remove_all(path_ / relative);
}

bool isProgramBookkeeping(const fs::path& path)
{
    // A match on any component counts, so both ".velk-undo-2/a" and "x/.velk-original" are
    // bookkeeping.
    return std::ranges::any_of(path, [](const fs::path& part) {
        return part.string().starts_with(".velk-undo") || part == ".velk-original" || part == ".velk-folder";
    });
}

std::map<std::string, std::string> GameFolder::snapshot() const
{
    std::map<std::string, std::string> files;
    for (auto entry = fs::recursive_directory_iterator(path_); entry != fs::recursive_directory_iterator(); ++entry) {
        const std::string relative = fs::relative(entry->path(), path_).generic_string();
        // Not entered at all: a dropped undo area may be being removed by a background process.
        if (isProgramBookkeeping(relative))
            entry.disable_recursion_pending();
        else if (!entry->is_symlink() && entry->is_regular_file())
            files[relative] = read(relative);
    }
    return files;
}

Snapshot snapshotOf(const GameFolder& game)
{
    const std::string folder = game.path().string();
    Snapshot files;
    // The content is taken by value, so the replacements below edit a copy.
    for (auto [path, content] : game.snapshot()) {
        // What is set aside as foreign stays aside, whatever is undone.
        if (path.find("-foreign-") != std::string::npos)
            continue;
        // Searching again from the replacement's start still moves forward, because "<game>"
        // cannot contain the absolute folder path.
        for (std::size_t at = content.find(folder); at != std::string::npos; at = content.find(folder, at))
            content.replace(at, folder.size(), "<game>");
        files[path] = content;
    }
    return files;
}

std::vector<std::string> differences(const Snapshot& a, const Snapshot& b)
{
    std::vector<std::string> paths;
    // Example: a = {x:1, y:2} and b = {x:1, y:3, z:4} give y and then z: paths changed or only in
    // a come first, in a's order, then paths only in b.
    for (const auto& [path, content] : a) {
        const auto found = b.find(path);
        if (found == b.end() || found->second != content)
            paths.push_back(path);
    }
    for (const auto& [path, content] : b) {
        if (!a.contains(path))
            paths.push_back(path);
    }
    return paths;
}
