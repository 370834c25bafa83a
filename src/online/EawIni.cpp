/*
 * Reads eaw.ini as lines, sets two keys to 1 or 0, and writes the file back with CR LF line ends.
 * rewriteKey finds lines by startsWithIgnoringCase and replaces each of them whole.
 */
#include "online/EawIni.h"

#include "platform/TextLines.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool startsWithIgnoringCase(std::string_view line, std::string_view key)
{
    // The size check comes first, so substr covers the whole key. Each char is cast to unsigned
    // char because std::tolower accepts only unsigned char values or EOF.
    return line.size() >= key.size()
        && std::ranges::equal(line.substr(0, key.size()), key, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

void rewriteKey(std::vector<std::string>& lines, std::string_view key, bool on)
{
    // For example, key "NoAI=" with true gives "NoAI=1", and the rest of the old line is dropped.
    const std::string written = std::string(key) + (on ? "1" : "0");
    for (std::string& line : lines) {
        // Every matching line is rewritten, not only the first.
        if (startsWithIgnoringCase(line, key))
            line = written;
    }
}

} // namespace

std::vector<std::string> readEawIni(FileSystem& files, const fs::path& file)
{
    return splitLines(files.readFile(file));
}

void applyOnlineSwitches(std::vector<std::string>& lines, OnlineSwitches switches)
{
    rewriteKey(lines, "StartOnGround=", switches.startOnGround);
    rewriteKey(lines, "NoAI=", switches.noAi);
}

void writeEawIni(FileSystem& files, const fs::path& file, const std::vector<std::string>& lines)
{
    files.writeFile(file, joinLinesCrLf(lines));
}
