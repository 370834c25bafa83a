/*
 * Generates benchmark inputs on disk: a scenario store of folders with overlapping file names and
 * a script listing them, a folder of small files for the clean-up, and an executable with a patch
 * file. Every file goes through writeBytes, which throws when a file cannot be written.
 * makeBenchScenario writes a marker last, naming the shape and holding the byte total, so a later
 * call with the same shape returns without writing. Fixed seeds make each generator write the same
 * bytes every time.
 */
#include "BenchData.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

// Any existing file is truncated. The stream is checked once, after the write, so a failure to
// open and a failure to write both end in the exception.
void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void emptyFolder(const fs::path& folder)
{
    // Whatever is already there, files and subfolders alike, is removed before the folder is made
    // again.
    fs::remove_all(folder);
    fs::create_directories(folder);
}

namespace {

// Both numbers are always passed; a format with a single conversion uses a and ignores b.
std::string numbered(const char* format, int a, int b = 0)
{
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Bytes are zero except for one random byte at the start of each 4096-byte block. For example,
// 10,000 bytes get random bytes at 0, 4096 and 8192.
std::string filler(std::size_t size, std::mt19937& random)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; i += 4096)
        bytes[i] = char(random());
    return bytes;
}

} // namespace

BenchScenario makeBenchScenario(const fs::path& root, int folders, int filesPerFolder, std::uint64_t totalBytes)
{
    BenchScenario scenario;
    scenario.store = root / "Scenario";
    const fs::path marker =
        scenario.store / (numbered(".complete-%d-%d-", folders, filesPerFolder) + std::to_string(totalBytes));
    // Each file gets between half and one and a half times this mean. For example, 300 MB over
    // 2,000 files gives 157,286, so sizes run from 78,643 to 235,928 and the total lands near
    // totalBytes.
    const std::uint64_t average = totalBytes / std::uint64_t(folders * filesPerFolder);
    std::string script;
    // The folder list and the script are built before the marker check, so the returned scenario
    // is complete even when nothing is written.
    for (int f = 0; f < folders; ++f) {
        scenario.folders.push_back(numbered("Set%02d", f));
        script += scenario.folders.back() + "\r\n";
    }
    scenario.files = folders * filesPerFolder;

    std::ifstream done(marker);
    // A marker that can be read as a number means a store of this shape was finished before.
    if (done >> scenario.bytes)
        return scenario;

    fs::remove_all(scenario.store);
    fs::create_directories(scenario.store / "Autoscripts");
    writeBytes(scenario.store / "Autoscripts" / scenario.script, script);
    std::mt19937 random(1998);
    scenario.bytes = 0;
    for (int f = 0; f < folders; ++f) {
        const fs::path folder = scenario.store / scenario.folders[std::size_t(f)];
        fs::create_directories(folder);
        for (int i = 0; i < filesPerFolder; ++i) {
            // Half the names are shared by every folder (odd folders write them upper-cased),
            // half belong to one folder only.
            const bool shared = i % 2 == 0;
            const std::string name = shared ? numbered(f % 2 ? "COMMON%03d.DAT" : "common%03d.dat", i)
                                            : numbered("set%02d_%03d.ter", f, i);
            const std::size_t size = std::size_t(average / 2 + random() % average);
            writeBytes(folder / name, filler(size, random));
            scenario.bytes += size;
        }
    }
    // This is written last, after every file, so only a finished store carries a marker.
    writeBytes(marker, std::to_string(scenario.bytes));
    return scenario;
}

void makeCleanUpFolder(const fs::path& folder, int count)
{
    static const char* const matching[] = {"%05d.txt", "%05d.dat", "%05d.pcx", "%05d.STR", "%05d.ter", "%05d.bin"};
    static const char* const other[] = {"%05d.doc", "%05d.bmp", "%05d.wav", "%05d.exe"};
    emptyFolder(folder);
    const std::string content(64, 'x');
    for (int i = 0; i < count; ++i) {
        // Even indexes take the six matching extensions in turn, and odd ones take the four
        // others. For example, i = 4 gives 00004.pcx and i = 7 gives 00007.exe, so a count of
        // 10,000 makes 5,000 of each.
        const std::string name = i % 2 == 0 ? numbered(matching[(i / 2) % 6], i) : numbered(other[(i / 2) % 4], i);
        writeBytes(folder / name, content);
    }
    // These three files with spared names come on top of count; the benchmark's checks expect them
    // to remain.
    for (const char* spared : {"chatline.txt", "HOF.DAT", "Extra.spt"})
        writeBytes(folder / spared, content);
}

void makePatchPair(const fs::path& executable, const fs::path& patch, std::size_t size, int records)
{
    std::mt19937 random(2024);
    writeBytes(executable, filler(size, random));
    std::string bytes;
    // Each record holds the first and last offset, each as three bytes low byte first, then length
    // random bytes (1 to 16). For example, a first offset of 0x012345 is written 45 23 01.
    for (int r = 0; r < records; ++r) {
        const std::uint32_t length = 1 + random() % 16;
        // The start stays below size minus length, so the last offset falls inside the executable.
        const std::uint32_t first = std::uint32_t(random() % (size - length));
        const std::uint32_t last = first + length - 1;
        for (std::uint32_t value : {first, last}) {
            for (int shift : {0, 8, 16})
                bytes += char((value >> shift) & 0xff);
        }
        for (std::uint32_t i = 0; i < length; ++i)
            bytes += char(random());
    }
    writeBytes(patch, bytes);
}
