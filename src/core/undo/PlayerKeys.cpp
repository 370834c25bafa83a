/*
 * Keeps the player's secret and the undo counter of each game folder in the settings folder. seal
 * reads the secret and checks its size. sealForChange makes a secret, with any missing folders,
 * when there is none. Counters lie under "undo-records", one per folder identity, each written as
 * fixed-width hexadecimal.
 */
#include "core/undo/PlayerKeys.h"

#include "core/base/Problem.h"

#include <charconv>

namespace fs = std::filesystem;

namespace {

// The secret is raw bytes; a file of any other length is reported as damaged.
constexpr std::size_t secretSize = 32;
// A counter is written as 16 hexadecimal digits, so that its length alone tells a whole one.
constexpr std::size_t counterSize = 16;

[[noreturn]] void broken(const fs::path& file, const char* operation, const std::string& why)
{
    throw FileError(Problem{file, operation, why});
}

// Nothing at all under the name; anything else (a folder, a link) is not taken for missing.
bool nothingAt(FileSystem& files, const fs::path& file)
{
    return !files.kindOf(file);
}

// Makes a folder with the folders on its way that are missing: a first run may find none.
void makeFolders(FileSystem& files, const fs::path& folder)
{
    // The recursion stops at a folder that is there, or at a root, whose parent is itself.
    if (files.kindOf(folder) || folder == folder.parent_path())
        return;
    makeFolders(files, folder.parent_path());
    files.makeFolder(folder);
}

} // namespace

PlayerKeys::PlayerKeys(fs::path folder) : folder_(std::move(folder)), secret_(folder_ / "secret")
{
}

std::optional<Seal> PlayerKeys::seal(FileSystem& files) const
{
    // An empty folder means the settings folder was not found. It is refused, so that no "secret"
    // is read relative to the current folder.
    if (folder_.empty())
        broken(secret_, "Reading the secret", "the settings folder cannot be found");
    if (nothingAt(files, secret_))
        return std::nullopt;
    if (files.kindOf(secret_) != FolderEntry::Kind::File)
        broken(secret_, "Reading the secret", "something other than a file has its name");
    const std::string bytes = files.readFile(secret_);
    if (bytes.size() != secretSize)
        broken(secret_, "Reading the secret",
               "it holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(secretSize)
                   + ": it is damaged");
    return Seal(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

Seal PlayerKeys::sealForChange(FileSystem& files) const
{
    if (std::optional<Seal> kept = seal(files))
        return *kept;
    // Only made when seal found no secret at all; a damaged secret has already thrown.
    const std::string made = randomBytes(qsizetype(secretSize)).toStdString();
    try {
        makeFolders(files, folder_);
        files.writePrivateFile(secret_, made);
    } catch (const FileError& failed) {
        broken(secret_, "Making the secret that seals the undo records",
               failed.problem().reason + "; no change is made without it, since none could be undone");
    }
    return Seal(QByteArray(made.data(), qsizetype(made.size())));
}

fs::path PlayerKeys::counterOf(std::string_view folderIdentity) const
{
    return folder_ / "undo-records" / std::string(folderIdentity);
}

std::uint64_t PlayerKeys::undoableRecord(FileSystem& files, std::string_view folderIdentity) const
{
    const fs::path file = counterOf(folderIdentity);
    // No counter means no record of this folder has been counted yet, so 0, and the first record
    // is numbered 1.
    if (nothingAt(files, file))
        return 0;
    const std::string text = files.readFile(file);
    std::uint64_t number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    // A counter must be exactly 16 characters, all of them hex digits, read to its end. For
    // example, "000000000000002a" gives 42, while "2a" or "2a\n" is damaged.
    if (text.size() != counterSize || failure != std::errc() || end != text.data() + text.size())
        broken(file, "Reading the undo counter", "it is damaged");
    return number;
}

void PlayerKeys::setUndoableRecord(FileSystem& files, std::string_view folderIdentity, std::uint64_t number) const
{
    const fs::path file = counterOf(folderIdentity);
    makeFolders(files, file.parent_path());
    char digits[counterSize];
    // A 64-bit number never needs more than 16 hex digits, so the buffer always holds it. The
    // digits are padded on the left with zeros, so 42 gives "2a" and then "000000000000002a".
    const std::size_t length = std::size_t(std::to_chars(std::begin(digits), std::end(digits), number, 16).ptr - digits);
    files.writePrivateFile(file, std::string(counterSize - length, '0') + std::string(digits, length));
}
