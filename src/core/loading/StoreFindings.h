#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The kinds of problem a check of the scenario store finds.
enum class StoreFinding {
    // Scripts whose lines name missing folders or lead outside the store.
    ScriptLines,
    // Patch files that are malformed or do not fit the eaw.exe a load would meet.
    PatchFiles,
    // Patch files of one name that two folders of one script bring: a load applies both.
    PatchFilesTwice,
    // Folders of DateRelated not named by a date.
    DateSets,
    // Music sets of VK.ini without a folder.
    MusicSets,
    // Season scripts that a date set or a career save asks for and the store lacks.
    SeasonScripts,
    // Names in one folder of the store that differ only in letter case.
    LetterCase,
};

inline constexpr std::size_t storeFindingKinds = 7;

// Every kind, in the order they are told.
const std::array<StoreFinding, storeFindingKinds>& allStoreFindings();
// The kind's key in the check's output; tools read it, so it never changes.
std::string_view storeFindingKey(StoreFinding kind);

// One problem: the file, relative to the game folder, and what is wrong with it; both as the
// player is shown them (one bounded line each). The file's relative name as the disk has it
// besides, for a tool to find it by.
struct StoreProblem {
    std::string file;
    std::string reason;
    std::string fileOnDisk;

    bool operator==(const StoreProblem&) const = default;
};

// What a check found: the first shownProblems of each kind, and how many there are.
class StoreFindings {
public:
    struct Found {
        std::vector<StoreProblem> first;
        std::size_t count = 0;
    };

    StoreFindings() = default;
    // Files are shown relative to the game folder.
    explicit StoreFindings(std::filesystem::path gameFolder);

    void add(StoreFinding kind, const std::filesystem::path& file, std::string_view reason);
    // Problems found besides, of which only the number is known.
    void tally(StoreFinding kind, std::size_t more);

    const Found& of(StoreFinding kind) const;
    std::size_t total() const;

private:
    std::filesystem::path gameFolder_;
    std::array<Found, storeFindingKinds> found_;
};
