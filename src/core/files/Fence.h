#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

struct FolderEntry;

// Whether `path`, once every link (or junction) in it is resolved, is `folder` or lies below it
// (also resolved). A path that cannot be resolved lies nowhere.
bool resolvesWithin(const std::filesystem::path& path, const std::filesystem::path& folder);
// Why `path` cannot be resolved (a folder on its way that cannot be searched, a path too long for
// the system); none when it can, or when its end is only not there.
std::error_code whyUnresolved(const std::filesystem::path& path);

// The folders the program may read from and write into, judged after links are resolved: it
// writes only inside the game folder, and reads only there and in the scenario store (which may
// be a link to another disk); and it reads and writes its own keys in the player's settings
// folder, when one is given. An open fence lets everything through.
class Fence {
public:
    Fence() = default;
    Fence(const std::filesystem::path& gameFolder, const std::filesystem::path& store,
          const std::filesystem::path& settings = {});

    bool isOpen() const { return open_; }
    // Whether the folder's own resolved place lies inside the fence.
    bool mayReadIn(const std::filesystem::path& folder);
    // Whether `path` may be read, or written, made or removed, by the folder it lies in.
    bool mayRead(const std::filesystem::path& path);
    bool mayChange(const std::filesystem::path& path);
    // Whether a folder may be made: where changes may be made, and the settings folder itself
    // with the folders on its way, which a first run may not find.
    bool mayMakeFolder(const std::filesystem::path& folder);
    // Whether a link may be followed for a read: where it leads must lie inside the fence.
    bool mayFollow(const std::filesystem::path& link) const;
    // Folders were renamed: what was resolved before may have moved.
    void forget();
    // A listing of `folder` shows which of its folders are no links: each lies where the folder
    // lies, under its name, and is not resolved again.
    void learn(const std::filesystem::path& folder, const std::vector<FolderEntry>& entries);
    // Whether answers are kept, until forget() or until keeping ends: only for one operation
    // (see FileSystem::FencePass), since a folder renamed by anyone between two leaves them stale.
    void keepAnswers(bool keep);

private:
    using Text = std::filesystem::path::string_type;
    using TextView = std::basic_string_view<Text::value_type>;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(TextView text) const { return std::hash<TextView>{}(text); }
    };
    // Answers kept until forget(), by the text of the folder, so that a load of thousands of
    // files resolves its folders once and takes no path apart to find an answer.
    using Answers = std::unordered_map<Text, bool, TextHash, std::equal_to<>>;

    bool readable(TextView place) const;
    bool writable(TextView place) const;
    // The answer kept under `key`, or the one `decide` gives, kept while keeping.
    bool remembered(Answers& answers, TextView key, const auto& decide);
    bool mayReadIn(TextView folder);
    // Where a folder lies once links are resolved, found from where the folder above it lies
    // when that is known: a deep folder is not resolved from the root. Empty when it cannot be
    // resolved.
    const Text& placeOf(TextView folder);

    bool open_ = true;
    std::vector<Text> writable_;
    std::filesystem::path settings_;
    std::vector<Text> readable_;
    bool keeping_ = false;
    Answers readFolders_;
    // By the text of a path before its name.
    Answers readBeside_;
    Answers changeBeside_;
    std::unordered_map<Text, Text, TextHash, std::equal_to<>> places_;
};
