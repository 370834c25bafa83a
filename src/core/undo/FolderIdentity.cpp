/*
 * Reads and writes the game folder's identity file. folderIdentity accepts it only when its exact
 * layout holds and the seal holds over the header and identity together. madeFolderIdentity
 * returns that identity when there is one, and otherwise writes a new random one first. Nothing is
 * written when a sealed identity is already there.
 */
#include "core/undo/FolderIdentity.h"

#include "core/base/Problem.h"

namespace fs = std::filesystem;


namespace {

constexpr std::string_view identityFileName = ".velk-folder";
constexpr std::string_view header = "velk-folder ";
// The identity's length in hexadecimal characters. randomIdentity draws half as many random bytes,
// each written as two digits, so 16 bytes give 32 characters.
constexpr std::size_t identitySize = 32;

fs::path identityFileOf(const fs::path& gameFolder)
{
    return gameFolder / std::string(identityFileName);
}

std::string sealedText(const std::string& identity)
{
    return std::string(header) + identity;
}

std::string randomIdentity()
{
    return randomBytes(qsizetype(identitySize / 2)).toHex().toStdString();
}

} // namespace

std::optional<std::string> folderIdentity(FileSystem& files, const fs::path& gameFolder, const Seal& seal)
{
    const fs::path file = identityFileOf(gameFolder);
    if (files.kindOf(file) != FolderEntry::Kind::File)
        return std::nullopt;
    std::string text;
    try {
        text = files.readFile(file);
    } catch (const FileError&) {
        // Unread, it proves nothing: every record that names it is set aside and told.
        return std::nullopt;
    }
    // "velk-folder <identity> <seal>", nothing more.
    const std::size_t identityEnd = header.size() + identitySize;
    // The header is 12 characters, so identityEnd is 12 + 32 = 44, and a whole file is 44 + 1 + 64
    // = 109 characters. Whatever follows the space is checked as the seal.
    if (text.size() != identityEnd + 1 + 64 || !text.starts_with(header) || text[identityEnd] != ' ')
        return std::nullopt;
    const std::string identity = text.substr(header.size(), identitySize);
    if (!seal.holds(sealedText(identity), std::string_view(text).substr(identityEnd + 1)))
        return std::nullopt;
    return identity;
}

std::string madeFolderIdentity(FileSystem& files, const fs::path& gameFolder, const Seal& seal)
{
    if (std::optional<std::string> kept = folderIdentity(files, gameFolder, seal))
        return *kept;
    const std::string identity = randomIdentity();
    // Written in the same layout that folderIdentity checks: the sealed text, one space, then its
    // seal.
    files.writeFile(identityFileOf(gameFolder), sealedText(identity) + " " + seal.of(sealedText(identity)));
    return identity;
}
