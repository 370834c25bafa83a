/*
 * Gives a test a uniquely named folder under the system temporary directory using only the
 * standard library, with write and read helpers that GameFolder shares. The destructor first adds
 * owner write permission to every entry so that remove_all can delete read-only files. It uses
 * error codes throughout, so it never throws. names and snapshot report entries by their UTF-8
 * names.
 */
#include "support/ScratchFolder.h"

#include "core/base/Utf8Path.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    // Two random numbers in the name keep different tests' folders apart.
    path_ = fs::temp_directory_path() / ("velk-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    // On Windows a read-only file cannot be removed.
    for (auto entry = fs::recursive_directory_iterator(path_, error); !error && entry != fs::recursive_directory_iterator();
         entry.increment(error))
        fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

void writeTestFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    // trunc drops any older content, and binary mode stops newline translation on Windows.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string readTestFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // An unreadable or absent file becomes a plain value, so snapshots can compare it instead of
    // throwing.
    if (!in)
        return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ScratchFolder::write(const fs::path& relative, const std::string& bytes) const
{
    writeTestFile(path_ / relative, bytes);
}

std::string ScratchFolder::read(const fs::path& relative) const
{
    return readTestFile(path_ / relative);
}

std::vector<std::string> ScratchFolder::names(const fs::path& relative) const
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_ / relative))
        found.push_back(utf8Name(entry.path().filename()));
    // directory_iterator gives no order, so the names are sorted to make them comparable.
    std::ranges::sort(found);
    return found;
}

std::map<std::string, std::string> ScratchFolder::snapshot() const
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
        const fs::path relative = fs::relative(entry.path(), path_);
        // Recording folders as "<folder>" makes empty folders show up in a snapshot.
        entries[utf8Name(relative.generic_u8string())] = entry.is_directory() ? "<folder>" : read(relative);
    }
    return entries;
}
