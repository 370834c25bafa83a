#pragma once

#include <filesystem>
#include <map>
#include <vector>

// Whether `path`, once every link (or junction) in it is resolved, is `folder` or lies below it
// (also resolved). A path that cannot be resolved lies nowhere.
bool resolvesWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

// The folders the program may read from and write into, judged after links are resolved: it
// writes only inside the game folder, and reads only there and in the scenario store (which may
// be a link to another disk). An open fence lets everything through.
class Fence {
public:
    Fence() = default;
    Fence(const std::filesystem::path& gameFolder, const std::filesystem::path& store);

    bool isOpen() const { return open_; }
    // Whether the folder's own resolved place lies inside the fence; answers are kept until
    // forget(), so a load of thousands of files resolves its folders once.
    bool mayReadIn(const std::filesystem::path& folder);
    bool mayWriteIn(const std::filesystem::path& folder);
    // Whether a link may be followed for a read: where it leads must lie inside the fence.
    bool mayFollow(const std::filesystem::path& link) const;
    // Folders were renamed: what was resolved before may have moved.
    void forget();

private:
    bool readable(const std::filesystem::path& resolved) const;

    bool open_ = true;
    std::filesystem::path writable_;
    std::vector<std::filesystem::path> readable_;
    std::map<std::filesystem::path, bool> readFolders_;
    std::map<std::filesystem::path, bool> writeFolders_;
};
