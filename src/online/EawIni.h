#pragma once

#include "platform/FileSystem.h"

#include <string>
#include <vector>

// The two switches of eaw.ini that decide how a hosted online game starts.
struct OnlineSwitches {
    bool startOnGround = false;
    bool noAi = false;
};

// The lines of eaw.ini, without their line ends. Throws FileError when the file cannot be read.
std::vector<std::string> readEawIni(FileSystem& files, const fs::path& file);

// Replaces every line that starts with "StartOnGround=" and then every line that starts with
// "NoAI=" (keys in any case, at the very start of the line) whole by the key and the switch's
// value. A key that is missing is not added; every other line stays as it is.
void applyOnlineSwitches(std::vector<std::string>& lines, OnlineSwitches switches);

// Rewrites eaw.ini whole, each line ended by CR LF; a failed write leaves the old file whole.
void writeEawIni(FileSystem& files, const fs::path& file, const std::vector<std::string>& lines);
